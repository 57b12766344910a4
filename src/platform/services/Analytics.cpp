#include "platform/services/Analytics.h"

#include <chrono>
#include <cstdio>
#include <fstream>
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

// Appends one line, rotating first when it would take the file over the limit.
void Append(const std::string& line) {
    State& s = S();
    const fs::path file = Analytics::FilePath();
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (!ec && static_cast<std::int64_t>(size + line.size()) > s.maxBytes) {
        fs::rename(file, file.parent_path() / Analytics::kPreviousFileName, ec);
        if (ec) fs::remove(file, ec);  // never let the file grow past its bound
    }
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << line;
    out.flush();
    if (!out && !s.writeErrorShown) {
        s.writeErrorShown = true;
        Log::Error("Cannot write the analytics file ", file.string());
    }
}

}  // namespace

void Analytics::Start(const std::string& appKey, const std::string& channel) {
    (void)appKey;
    State& s = S();
    s.started = true;
    s.channel = channel;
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
