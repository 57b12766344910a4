#include "platform/services/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/store/AppPaths.h"
#include "platform/frame/Clock.h"
#include "platform/frame/Log.h"

namespace fs = std::filesystem;

namespace {

struct State {
    bool started = false;
    bool logEnabled = false;
    bool writeErrorShown = false;
    bool lineCut = false;  // the file ends inside a line (a crash): the next event starts a new one
    std::int64_t seq = 0;
    std::int64_t maxBytes = 256 * 1024;
    std::string channel;
};

State& S() {
    static State s;
    return s;
}

std::string UtcText(Clock::TimePoint t) {
    const auto secs = std::chrono::floor<std::chrono::seconds>(t);
    const auto days = std::chrono::floor<std::chrono::days>(secs);
    const std::chrono::year_month_day ymd{days};
    const std::chrono::hh_mm_ss hms{secs - days};
    char buf[40];
    std::snprintf(buf, sizeof(buf), "%04d-%02u-%02uT%02lld:%02lld:%02lldZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long long>(hms.hours().count()), static_cast<long long>(hms.minutes().count()),
                  static_cast<long long>(hms.seconds().count()));
    return buf;
}

// Opens the events file for appending: never through a link and never anything but a regular
// file, so a link planted in the data folder cannot send the events elsewhere. -1 with errno set
// when it cannot.
int OpenForAppend(const fs::path& file, std::int64_t& size) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    size = static_cast<std::int64_t>(info.st_size);
    return fd;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Appends one line, rotating first when it would take the file over the limit.
void Append(const std::string& line) {
    State& s = S();
    const fs::path file = Analytics::FilePath();
    std::int64_t size = 0;
    int fd = OpenForAppend(file, size);
    if (fd >= 0 && s.lineCut) {
        (void)WriteAll(fd, "\n");
        size += 1;
        s.lineCut = false;
    }
    if (fd >= 0 && size + static_cast<std::int64_t>(line.size()) > s.maxBytes) {
        ::close(fd);
        std::error_code ec;
        fs::rename(file, file.parent_path() / Analytics::kPreviousFileName, ec);
        if (ec) fs::remove(file, ec);  // never let the file grow past its bound
        fd = OpenForAppend(file, size);
    }
    const bool written = fd >= 0 && WriteAll(fd, line);
    const int err = errno;
    if (fd >= 0) ::close(fd);
    if (!written && !s.writeErrorShown) {
        s.writeErrorShown = true;
        Log::Error("Cannot write the analytics file " + file.string() + ": " +
                   (err == EINVAL ? std::string("not a regular file") : std::strerror(err)));
    }
}

// The number of the last event in `file` (0 when there is none): the last whole line that
// reads as an event. Only the file's end is read; `cut` tells whether it ends inside a line.
std::int64_t LastSeq(const fs::path& file, bool* cut = nullptr) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    struct stat info {};
    std::string tail;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        constexpr off_t kTail = 4096;
        const off_t from = std::max<off_t>(0, info.st_size - kTail);
        tail.resize(static_cast<std::size_t>(info.st_size - from));
        const ssize_t n = ::pread(fd, tail.data(), tail.size(), from);
        tail.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    }
    ::close(fd);
    if (cut) *cut = !tail.empty() && tail.back() != '\n';
    // Lines end in a line feed; a last line without one was cut by a crash and is skipped.
    std::size_t end = tail.rfind('\n');
    while (end != std::string::npos && end > 0) {
        const std::size_t begin = tail.rfind('\n', end - 1);
        const std::size_t from = begin == std::string::npos ? 0 : begin + 1;
        const nlohmann::json event = nlohmann::json::parse(tail.substr(from, end - from), nullptr, false);
        if (event.is_object() && event.contains("seq") && event["seq"].is_number_integer())
            return std::max<std::int64_t>(0, event["seq"].get<std::int64_t>());
        if (begin == std::string::npos) break;
        end = begin;
    }
    return 0;
}

}  // namespace

void Analytics::Start(const std::string& appKey, const std::string& channel) {
    (void)appKey;
    State& s = S();
    s.started = true;
    s.channel = channel;
    // The file is appended to across runs of the app, so the numbering goes on from its last
    // event (or the rotated file's, when the current one is new).
    const fs::path file = FilePath();
    s.seq = LastSeq(file, &s.lineCut);
    if (s.seq == 0) s.seq = LastSeq(file.parent_path() / kPreviousFileName);
    Send("start", "channel", channel);
}

void Analytics::SetLogEnabled(bool enabled) { S().logEnabled = enabled; }
void Analytics::OnPause() { Send("pause"); }
void Analytics::OnResume() { Send("resume"); }
void Analytics::OnKillProcess() { Send("quit"); }
void Analytics::StartLevel(const std::string& name) { Send("level_start", "level", name); }

bool Analytics::started() { return S().started; }

fs::path Analytics::FilePath() { return AppPaths::DataDir() / kFileName; }

void Analytics::SetMaxBytes(std::int64_t bytes) { S().maxBytes = bytes; }

void Analytics::Reset() {
    State& s = S();
    const std::int64_t maxBytes = s.maxBytes;
    s = State{};
    s.maxBytes = maxBytes;
}

void Analytics::Send(std::string_view event, std::string_view field, std::string_view value) {
    State& s = S();
    // Like a real service, nothing is recorded before it was started.
    if (!s.started) return;
    nlohmann::ordered_json line = {{"seq", ++s.seq}, {"time", UtcText(Clock::Current().NowUtc())}, {"event", event}};
    if (!field.empty()) line[std::string(field)] = value;
    // Invalid UTF-8 in a name is replaced rather than breaking the line.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text += '\n';
    if (s.logEnabled) Log::Debug("Analytics: ", text.substr(0, text.size() - 1));
    Append(text);
}
