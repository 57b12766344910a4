#include "platform/store/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

std::string tooLarge(std::size_t maxBytes) {
    return "larger than the " + std::to_string(maxBytes) + " bytes it may have";
}

}  // namespace

TextFile::Result TextFile::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    Result out;
    // Non-blocking, so opening a FIFO does not wait for a writer; the type is checked on the
    // open file itself, so it cannot change between the check and the read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return out;  // nothing there, as the folders say
        out.status = Status::Refused;
        out.error = std::strerror(errno);
        return out;
    }
    out.status = Status::Refused;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        out.error = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        out.error = "not a regular file";
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        out.error = tooLarge(maxBytes);
    }
    if (!out.error.empty()) {
        ::close(fd);
        return out;
    }
    // The file may still grow while it is read: one byte past the cap is enough to know.
    out.text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    while (true) {
        const std::size_t room = std::min(sizeof buffer, maxBytes + 1 - out.text.size());
        const ssize_t n = ::read(fd, buffer, room);
        if (n < 0) {
            if (errno == EINTR) continue;
            out.error = std::strerror(errno);
            break;
        }
        if (n == 0) break;
        out.text.append(buffer, static_cast<std::size_t>(n));
        if (out.text.size() > maxBytes) {
            out.error = tooLarge(maxBytes);
            break;
        }
    }
    ::close(fd);
    if (!out.error.empty()) {
        out.text.clear();
        return out;
    }
    out.status = Status::Read;
    return out;
}
