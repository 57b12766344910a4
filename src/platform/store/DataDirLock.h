#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// One game per data folder: the holder of the lock file in the folder is the only process
// that may load or save there. The lock is the operating system's (flock), so it is released
// when its holder exits in any way, a crash included; the file itself stays and holds the
// process id of the last holder, for the message of the copy that is turned away.
//
// Every holder conflicts, even two in one process (a test harness takes it as the game does).
class DataDirLock {
public:
    static constexpr std::string_view FileName = "data.lock";

    // Tries to take the lock of `dir` (created when missing); never waits.
    explicit DataDirLock(const std::filesystem::path& dir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Why the lock is not held: another copy uses the folder (with its process id when known),
    // or the lock file cannot be opened. Empty while held.
    const std::string& error() const { return error_; }
    // True when another holder has it (as opposed to a lock file that cannot be opened).
    bool inUse() const { return inUse_; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    int fd_ = -1;
    bool inUse_ = false;
    std::string error_;
};
