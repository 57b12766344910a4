#include "platform/store/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

DataDirLock::DataDirLock(const fs::path& dir) : dir_(dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path path = dir / FileName;
    // Never through a link, and only a regular file: a link or a FIFO planted under the name
    // would otherwise let two games share the folder (or hang this one).
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error_ = "cannot open the lock file " + path.string() + ": " +
                 (errno == ELOOP ? std::string("it is a link") : std::strerror(errno));
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error_ = "cannot use the lock file " + path.string() + ": it is not a regular file";
        ::close(fd);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        inUse_ = err == EWOULDBLOCK;
        if (inUse_) {
            char buffer[32] = {};
            const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
            const long pid = n > 0 ? std::strtol(buffer, nullptr, 10) : 0;
            error_ = "another copy of the game" + (pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string()) +
                     " is using the data folder " + dir.string();
        } else {
            error_ = "cannot lock " + path.string() + ": " + std::strerror(err);
        }
        ::close(fd);
        return;
    }
    // The holder's process id, for the message of a copy turned away.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    }
    fd_ = fd;
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the descriptor releases the lock
}
