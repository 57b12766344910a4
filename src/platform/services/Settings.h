#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The operator's settings: the identifiers of the advertising and analytics services, how the
// local rewarded-video service fills its requests, and the two web pages the game links to.
// Read from settings.json in the assets folder, then key by key from a settings.json in the
// data folder (so a player or a test can change one value without copying the rest).
// A missing file changes nothing; a damaged one gets one error line and is ignored; a value of
// the wrong type gets one error line naming its key and keeps the value before it.
// The ad application key is a secret: nothing here ever writes it to the log.
struct Settings {
    // Advertising service.
    std::string adAppId;
    std::string adAppKey;  // secret
    std::string adRewardedPlacementId;
    std::string adScenarioId;
    // Fill of the local rewarded-video service: the chance that a load ends with a video
    // (1 = always, 0 = never); "always" and "never" are accepted as text.
    double adFill = 1.0;
    double adLoadSeconds = 2.0;    // from a load request to a ready video
    double adVideoSeconds = 15.0;  // length of a video
    // Analytics service.
    std::string analyticsAppKey;
    std::string analyticsChannel = "Android";
    std::int64_t analyticsMaxBytes = 256 * 1024;  // one file on disk; the previous one is kept beside it
    // Web pages opened from buttons.
    std::string socialPageUrl;
    std::string storePageUrl;

    static constexpr std::string_view kFileName = "settings.json";
    // A larger file (or anything but a regular file) is not read: it gets an error line and is
    // ignored like a damaged one.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    // Applies the JSON text on top of `this`; `source` names it in error lines. Returns false
    // (and changes nothing) when the text is not a JSON object.
    bool Apply(std::string_view text, const std::string& source);
    // Applies the file when it exists.
    void ApplyFile(const std::filesystem::path& file);

    // The settings of the running app: defaults, then assets/settings.json, then the data
    // folder's. Loaded on first use; Reload reads the files again (after --data-dir, in tests).
    static const Settings& Current();
    static void Reload();
    // Tests: use these settings until the next Reload.
    static void Set(const Settings& settings);
};
