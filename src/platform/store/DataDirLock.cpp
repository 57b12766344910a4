#include "platform/store/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

DataDirLock::DataDirLock(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path path = dir / FileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error_ = "cannot open the lock file " + path.string() + ": " + std::strerror(errno);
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
