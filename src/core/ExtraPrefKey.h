#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the statistics count. Each has a run value (since the last reset) and an all-time value.
enum class Stat : int32_t {
    PlayTime,  // seconds
    LevelsCleared,
    BossesBeaten,
    BlocksBroken,
    ShellsFired,
    ItemsFired,
    CoinsEarned,        // every coin added to the balance
    CoinsFromShells,    // … of which from shells,
    CoinsFromItems,     // items,
    CoinsFromBonus,     // bonus levels,
    CoinsFromOffline,   // offline earnings
    CoinsFromTimeWarp,  // and the time warp booster
    DiamondsEarned,
    DiamondsSpent,
    BestLevel,
    Resets,
    BoostersBought,  // boosters started after their payment: diamonds or a watched video
    Count
};

// Keys the game keeps beside PlayerPrefKey's: the settings panel's choices, the statistics.
// Each is written only once it differs from what the game did without it, so a player who
// never opens the settings has a save of PlayerPrefKey's keys and the statistics alone.
//
// Every name sorts before "KEY_UPGRADE_VALUE_OFFLINEEARNING", the last key of the store, which
// the store relies on to tell a cut file from a deleted key.
class ExtraPrefKey {
public:
    // Settings.
    static constexpr std::string_view KEY_SETTING_VOLUME_SOUND = "KEY_SETTING_VOLUME_SOUND";
    static constexpr std::string_view KEY_SETTING_VOLUME_MUSIC = "KEY_SETTING_VOLUME_MUSIC";
    static constexpr std::string_view KEY_SETTING_FULLSCREEN = "KEY_SETTING_FULLSCREEN";
    static constexpr std::string_view KEY_SETTING_LANGUAGE = "KEY_SETTING_LANGUAGE";
    // Levels one tap of an upgrade buys: 1, 10, 100, or 0 for as many as the coins pay for.
    static constexpr std::string_view KEY_SETTING_BUY_AMOUNT = "KEY_SETTING_BUY_AMOUNT";
    // Auto-buy, from the first reset on (false without it).
    static constexpr std::string_view KEY_SETTING_AUTO_BUY = "KEY_SETTING_AUTO_BUY";
    // The interface's size in percent: 80, 100, 125 or 150 (100 without it).
    static constexpr std::string_view KEY_SETTING_UI_SCALE = "KEY_SETTING_UI_SCALE";
    static constexpr std::string_view KEY_SETTING_HINTS = "KEY_SETTING_HINTS";  // false: no hints
    // Frames drawn a second in a window: 60 or 30 (the game steps 60 times a second either way).
    static constexpr std::string_view KEY_SETTING_FRAME_RATE = "KEY_SETTING_FRAME_RATE";

    // One-time hints: true once a hint was shown and done with, so it never comes back.
    static constexpr std::string_view KEY_HINT_AIM = "KEY_HINT_AIM";
    static constexpr std::string_view KEY_HINT_UPGRADE = "KEY_HINT_UPGRADE";
    static constexpr std::string_view KEY_HINT_ITEM = "KEY_HINT_ITEM";
    static constexpr std::string_view KEY_HINT_BOSS = "KEY_HINT_BOSS";
    static constexpr std::string_view KEY_HINT_BOOSTER = "KEY_HINT_BOOSTER";
    // The version whose "What's new" line was shown (or that a first start began with).
    static constexpr std::string_view KEY_HINT_WHATS_NEW = "KEY_HINT_WHATS_NEW";

    // Statistics: "KEY_STAT_RUN_<NAME>" and "KEY_STAT_ALL_<NAME>" (Int64), and the minute
    // history behind the statistics chart (Text).
    static std::string StatKey(Stat stat, bool allTime);
    static std::string_view StatName(Stat stat);  // "PLAY_TIME", …
    static constexpr std::string_view KEY_STAT_HISTORY = "KEY_STAT_HISTORY";

    // Achievements: "KEY_ACH_<LINE>" (Int32: how many tiers of that line are earned).
    static constexpr std::array<std::string_view, 9> kAchievementLines = {
        "LEVEL", "BOSSES", "BLOCKS", "SHELLS", "ITEMS", "COINS", "RESETS", "PLAY_TIME", "BOOSTERS"};
    static constexpr int kMaxAchievementTiers = 16;
    static std::string AchievementKey(std::string_view line) { return "KEY_ACH_" + std::string(line); }

    enum class Type { Int32, Int64, Boolean, Double, Text };
    struct KeyRule {
        std::string key;
        Type type;
        double min = 0.0;
        double max = 0.0;
    };
    // Every extra key with what it may hold (the save validator's rules).
    static const std::vector<KeyRule>& All();
};
