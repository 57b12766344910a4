#pragma once

#include "core/GameTypes.h"
#include "core/NextValue.h"
#include "core/UpgradeData.h"

#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

// Every tuning constant of the game and the upgrade formulas. Nothing here is stored or changed
// while the game runs. Widths follow the values' use: prices and stats are 64-bit, the small
// steps are single precision on purpose (the prices and reload speeds of the game follow
// single-precision arithmetic).
class BaseValue {
public:
    // --- Upgrades ---
    static constexpr float coef = 1.1f;
    static constexpr int64_t basecost_power = 100;
    static constexpr int64_t basecost_bulletspeed = 110;
    static constexpr int64_t basecost_reloadspeed = 120;
    static constexpr int64_t basecost_offlineearning = 80;
    static constexpr int64_t upgrade_level_power = 1;
    static constexpr float upgrade_level_bulletspeed = 0.05f;
    static constexpr float upgrade_level_reloadspeed = 0.05f;
    static constexpr int64_t upgrade_level_offlineearning = 1;
    static constexpr int64_t basevalue_power = 1;
    static constexpr int64_t basevalue_bulletspeed = 15;
    static constexpr float basevalue_reloadspeed = 2.0f;
    static constexpr int64_t basevalue_offlineearning = 5;
    static constexpr int32_t level_add_bullet1 = 70;
    static constexpr int32_t level_add_bullet2 = 140;
    static constexpr int64_t basevalue_power_tank2 = 1;
    static constexpr int64_t basevalue_bulletspeed_tank2 = 15;
    static constexpr float basevalue_reloadspeed_tank2 = 2.0f;
    static constexpr int64_t basevalue_offlineearning_tank2 = 5;
    static constexpr int32_t level_add_bullet1_tank2 = 100;
    static constexpr int32_t limit_upgrade_bulletspeed = 300;
    static constexpr int32_t limit_upgrade_reloadspeed = 200;
    static constexpr float adding_reloadspeed = 0.5f;
    static constexpr float y_distance_between_2_bullet = 0.29f;

    // --- Coins ---
    static constexpr int32_t coin_per_hit = 5;
    static constexpr int64_t coin_per_item1_hit = 20;
    static constexpr int64_t coin_per_item2_hit = 200;
    static constexpr int64_t coin_per_item3_hit = 450;
    static constexpr int64_t coin_per_item4_hit = 1500;
    static constexpr int64_t coin_per_item5_hit = 1000;
    static constexpr int64_t coin_per_item6_hit = 600;
    static constexpr int64_t coin_per_item7_hit = 2500;

    // --- Items ---
    static constexpr int32_t item1_reload_time = 4;
    static constexpr int32_t item2_reload_time = 10;
    static constexpr int32_t item3_reload_time = 20;
    static constexpr int32_t item4_reload_time = 40;
    static constexpr int32_t item5_reload_time = 30;
    static constexpr int32_t item6_reload_time = 25;
    static constexpr int32_t item7_reload_time = 60;
    static constexpr int64_t vertical_slam_base_damage = 5;
    static constexpr int64_t spliter_chain_base_damage = 50;
    static constexpr int64_t air_strike_base_damage = 150;
    static constexpr int64_t napalm_base_damage = 700;
    static constexpr int64_t item5_base_damage = 600;
    static constexpr int64_t item6_base_damage = 400;
    static constexpr int64_t item7_base_damage = 1500;
    static constexpr int32_t damage_percent_item = 50;
    // Level at which entry i of the item bar's button list unlocks.
    static constexpr std::array<int32_t, 7> level_unlock = {3, 20, 40, 80, 150, 300, 500};

    // --- Boosters ---
    static constexpr int32_t booster_value1 = 60;   // speed booster, seconds
    static constexpr int32_t booster_value2 = 2;    // time warp, hours of earnings
    static constexpr int32_t booster_value3 = 120;  // cooldown booster, seconds
    static constexpr int32_t booster_value4 = 120;  // revenue booster, seconds
    // Diamond price of Speed, TimeWarp, Cooldown, Revenue (index = BoosterType - 1).
    static constexpr std::array<int32_t, 4> diamond_booster = {5, 7, 8, 5};

    // --- Level flow ---
    static constexpr int32_t bonus_time = 15;
    static constexpr int32_t level_reset = 1000;
    static constexpr int32_t num_level_change_bg = 5;
    static constexpr int64_t limit_time_for_next_offline_earning = 180;

    // --- Grid tables ---
    static constexpr std::array<int32_t, 20> list_boss_level = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                                11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    static constexpr std::array<int32_t, 19> list_normal_easy = {31, 32, 33, 34, 35, 36, 37, 38, 39, 40,
                                                                 41, 42, 43, 44, 45, 46, 47, 48, 49};
    static constexpr std::array<int32_t, 14> list_normal_medium = {43, 44, 45, 46, 47, 48, 49,
                                                                   50, 51, 52, 53, 54, 55, 56};
    static constexpr std::array<int32_t, 18> list_normal_hard = {50, 51, 52, 53, 54, 55, 56, 57, 58,
                                                                 59, 60, 61, 62, 63, 64, 65, 66, 67};
    static constexpr std::array<int32_t, 16> list_color_block = {
        30, 100, 200, 400, 700, 1100, 1800, 3000, 5500, 10000, 16000, 25000, 38000, 55000, 75000, 150000};
    static inline const std::array<glm::vec3, 3> paths = {glm::vec3(1.2f, 1.2f, 0.0f), glm::vec3(1.6f, 2.5f, 0.0f),
                                                          glm::vec3(2.0f, 3.8f, 0.0f)};

    // --- Kept for completeness; no behaviour reads them ---
    static constexpr float autocost = 1.0f;
    static constexpr int64_t auto_cost_power = 10;
    static constexpr int64_t auto_cost_bulletspeed = 12;
    static constexpr int64_t auto_cost_reloadspeed = 15;
    static constexpr int64_t auto_cost_offlineearning = 7;
    static constexpr float interstitial_percent = 100.0f;

    // One upgrade step: raises data.level by one and returns the next (untruncated) price and
    // the next value. Checks no limits and stores nothing. `round` is not used.
    static NextValue CalculateNextCost(UpgradeData& data, int32_t round, UpgradeType type);
    // coef^round x basecost_power in single precision. `currentValue` is not used.
    static float CalculateNextCost(float currentValue, int32_t round);

    // Price of the first purchase of an upgrade; 0 for a value outside the enumeration.
    static double GetBaseCost(UpgradeType type);
    // Starting statistic of an upgrade; 0 for a value outside the enumeration.
    static double GetBaseValue(UpgradeType type);

    // Level coefficients (integer division truncating toward zero).
    static int32_t GetCoefPowerLevel(int32_t level);  // level / 10 + 1
    static int32_t GetCoefLevel(int32_t level);       // level / 7 + 1
    static int32_t GetCoefLevel_2(int32_t level);     // level / 10 + 1
    static int32_t GetCoefLevelBonus(int32_t level);  // level / 10 + 1
    static int32_t GetCoefBonus(int32_t level);       // (level / 5) * 5 + 20
};
