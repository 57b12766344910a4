#include "core/ExtraPrefKey.h"

#include <limits>

std::string_view ExtraPrefKey::StatName(Stat stat) {
    static constexpr std::string_view kNames[] = {
        "PLAY_TIME",        "LEVELS_CLEARED",   "BOSSES_BEATEN",      "BLOCKS_BROKEN",
        "SHELLS_FIRED",     "ITEMS_FIRED",      "COINS_EARNED",       "COINS_FROM_SHELLS",
        "COINS_FROM_ITEMS", "COINS_FROM_BONUS", "COINS_FROM_OFFLINE", "COINS_FROM_TIMEWARP",
        "DIAMONDS_EARNED",  "DIAMONDS_SPENT",   "BEST_LEVEL",         "RESETS",
        "BOOSTERS_BOUGHT",
    };
    static_assert(std::size(kNames) == static_cast<size_t>(Stat::Count));
    return kNames[static_cast<size_t>(stat)];
}

std::string ExtraPrefKey::StatKey(Stat stat, bool allTime) {
    return std::string(allTime ? "KEY_STAT_ALL_" : "KEY_STAT_RUN_") + std::string(StatName(stat));
}

const std::vector<ExtraPrefKey::KeyRule>& ExtraPrefKey::All() {
    static const std::vector<KeyRule> all = [] {
        std::vector<KeyRule> v = {
            {std::string(KEY_SETTING_VOLUME_SOUND), Type::Int32, 0, 100},
            {std::string(KEY_SETTING_VOLUME_MUSIC), Type::Int32, 0, 100},
            {std::string(KEY_SETTING_FULLSCREEN), Type::Boolean},
            {std::string(KEY_SETTING_LANGUAGE), Type::Text},
            {std::string(KEY_SETTING_BUY_AMOUNT), Type::Int32, 0, 100},
            {std::string(KEY_SETTING_AUTO_BUY), Type::Boolean},
            {std::string(KEY_SETTING_UI_SCALE), Type::Int32, 80, 150},
            {std::string(KEY_SETTING_HINTS), Type::Boolean},
            {std::string(KEY_HINT_AIM), Type::Boolean},
            {std::string(KEY_HINT_UPGRADE), Type::Boolean},
            {std::string(KEY_HINT_ITEM), Type::Boolean},
            {std::string(KEY_HINT_BOSS), Type::Boolean},
            {std::string(KEY_HINT_BOOSTER), Type::Boolean},
            {std::string(KEY_HINT_WHATS_NEW), Type::Text},
            {std::string(KEY_STAT_HISTORY), Type::Text},
        };
        for (std::string_view line : kAchievementLines)
            v.push_back({AchievementKey(line), Type::Int32, 0, kMaxAchievementTiers});
        constexpr double kMax = 9.2233720368547758e18;
        for (int i = 0; i < static_cast<int>(Stat::Count); ++i)
            for (bool all : {false, true}) v.push_back({StatKey(static_cast<Stat>(i), all), Type::Int64, 0, kMax});
        return v;
    }();
    return all;
}
