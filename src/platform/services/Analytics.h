#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The local stand-in of an analytics service: every event is one JSON object on its own line
// of analytics.jsonl in the data folder ({"seq", "time" (UTC, from the engine clock), "event",
// and the event's fields}). The file never grows past the configured size: before a line would
// take it over, it becomes analytics.1.jsonl (replacing the one before) and a new file starts,
// so at most twice the size is ever on disk. Nothing is sent anywhere.
class Analytics {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr std::string_view kPreviousFileName = "analytics.1.jsonl";

    // Starts the service; sends "start" with the channel. The key only identifies the app to a
    // real service and is not written.
    static void Start(const std::string& appKey, const std::string& channel);
    // The service's own diagnostic lines (off by default).
    static void SetLogEnabled(bool enabled);
    static void OnPause();                            // "pause"
    static void OnResume();                           // "resume"
    static void OnKillProcess();                      // "quit"
    static void StartLevel(const std::string& name);  // "level_start" with the level's name

    static bool started();
    // The file the events go to (in the data folder unless set) and its size limit.
    static std::filesystem::path FilePath();
    static void SetMaxBytes(std::int64_t bytes);
    // Forget the started state and the event count (tests, a new data folder).
    static void Reset();

private:
    static void Send(std::string_view event, std::string_view field = {}, std::string_view value = {});
};
