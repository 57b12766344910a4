#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// Reads outside files whole, and only files that can be read whole: a regular file (a link to
// one is followed) no larger than the caller's cap. Anything else — a device such as /dev/zero,
// a FIFO, a folder, a file over the cap — is refused before a byte is read, so a planted name
// can neither fill the memory nor hang the game. A FIFO is opened without waiting for a writer.
class TextFile {
public:
    enum class Status {
        Read,     // `text` holds the whole file
        Missing,  // nothing by that name
        Refused,  // there but not readable as above; `error` says why
    };
    struct Result {
        Status status = Status::Missing;
        std::string text;
        std::string error;

        bool ok() const { return status == Status::Read; }
    };

    static Result Read(const std::filesystem::path& path, std::size_t maxBytes);
};
