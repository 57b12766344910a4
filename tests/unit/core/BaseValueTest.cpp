#include "core/BaseValue.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Buys an upgrade `purchases` times the way the upgrade panel does: one step, then the new
// price is the step's cost truncated toward zero. Returns the price of each level, from 1.
std::vector<int64_t> priceList(int64_t firstPrice, UpgradeType type, int levels) {
    LogCapture quiet;
    // The value stays 0.0 throughout because only the price is followed here.
    UpgradeData data(1, 0.0, firstPrice);
    std::vector<int64_t> prices{firstPrice};
    // One price is added per pass, so the loop ends once the list has the wanted length; with
    // levels at 1 or below it returns just the first price.
    while (static_cast<int>(prices.size()) < levels) {
        const NextValue next = BaseValue::CalculateNextCost(data, 0, type);
        // The truncated price is the base of the next step, so lost fractions add up: 121 gives
        // 133.1 and is stored as 133, which gives 146.3 and then 146.
        data.currentPrice = static_cast<int64_t>(next.nextCost);
        prices.push_back(data.currentPrice);
    }
    return prices;
}

// Copies the first n entries; n must not exceed v.size(), since the end iterator is not checked.
std::vector<int64_t> head(const std::vector<int64_t>& v, size_t n) { return {v.begin(), v.begin() + n}; }

TEST(BaseValueTest, PricesGrowInSinglePrecisionAndAreTruncated) {
    // Index 0 holds the price of level 1, so a level is looked up at level - 1.
    const auto power = priceList(BaseValue::basecost_power, UpgradeType::Power, 200);
    EXPECT_EQ(head(power, 16),
              (std::vector<int64_t>{100, 110, 121, 133, 146, 160, 176, 193, 212, 233, 256, 281, 309, 339, 372, 409}));
    EXPECT_EQ(power[50 - 1], 10333);
    EXPECT_EQ(power[100 - 1], 1212524);
    // Far above 2^24 the units follow the single-precision product, not exact arithmetic.
    EXPECT_EQ(power[200 - 1], 16709307392);

    const auto bullet = priceList(BaseValue::basecost_bulletspeed, UpgradeType::BulletSpeed, 15);
    // Bullet speed starts at 110, the second power price, and grows by the same rule, so its 15
    // prices equal power prices 2 to 16.
    EXPECT_EQ(bullet, std::vector<int64_t>(power.begin() + 1, power.begin() + 16));

    EXPECT_EQ(priceList(BaseValue::basecost_reloadspeed, UpgradeType::ReloadSpeed, 11),
              (std::vector<int64_t>{120, 132, 145, 159, 174, 191, 210, 231, 254, 279, 306}));
    EXPECT_EQ(priceList(BaseValue::basecost_offlineearning, UpgradeType::OfflineEarning, 11),
              (std::vector<int64_t>{80, 88, 96, 105, 115, 126, 138, 151, 166, 182, 200}));
}

// A long enough streak of purchases reaches the 64-bit limit; from there the price stays at
// the largest one a 64-bit integer holds instead of overflowing.
TEST(BaseValueTest, ThePriceStepStopsAtThe64BitLimit) {
    // 600 levels run well past level 412, where the limit is reached, so the flat stretch after it
    // is tested too.
    const auto power = priceList(BaseValue::basecost_power, UpgradeType::Power, 600);
    // The value is 2^63 - 1024, the largest double below 2^63; the next double up would no longer
    // fit an int64_t.
    const auto top = std::find(power.begin(), power.end(), int64_t{9223372036854774784});
    // Stops here if the limit is not found, because the all_of check below would pass on an empty
    // range.
    ASSERT_NE(top, power.end());
    EXPECT_EQ(top - power.begin() + 1, 412) << "the level whose price first reaches the limit";
    EXPECT_TRUE(std::is_sorted(power.begin(), power.end()));
    EXPECT_TRUE(std::all_of(top, power.end(), [](int64_t p) { return p == 9223372036854774784; }));

    LogCapture quiet;
    // Starts at 2^63 - 1, which rounds up to 2^63 as a float or double, so the step has to clamp
    // even before any growth.
    UpgradeData data(5, 0.0, std::numeric_limits<int64_t>::max());
    EXPECT_LE(BaseValue::CalculateNextCost(data, 0, UpgradeType::ReloadSpeed).nextCost, 9223372036854774784.0);
}

// The step to a new level adds 1 + level / 10, using the level after the raise. Levels 2 to 9 add
// 1 each, giving 9; level 10 adds 2, giving 11; levels 11 to 19 add 2 each, giving 29; level 20
// adds 3, giving 32.
TEST(BaseValueTest, PowerStepGrowsWithTheNewLevel) {
    LogCapture quiet;
    UpgradeData data(1, static_cast<double>(BaseValue::basevalue_power), BaseValue::basecost_power);
    std::vector<std::pair<int, double>> seen;
    // Nothing in the loop body raises data.level directly; CalculateNextCost does, and the loop
    // ends because of it.
    while (data.level < 100) {
        const NextValue next = BaseValue::CalculateNextCost(data, 0, UpgradeType::Power);
        // The value must be written back, or the next step would start again from the old one.
        data.value = next.nextValue;
        if (data.level == 9 || data.level == 10 || data.level == 20 || data.level == 50 || data.level == 100) {
            seen.emplace_back(data.level, data.value);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, double>>{{9, 9}, {10, 11}, {20, 32}, {50, 155}, {100, 560}}));
}

TEST(BaseValueTest, OneStepRaisesTheLevelAndAddsTheStepOfItsType) {
    struct Case {
        UpgradeType type;
        int32_t level;
        double value;
        double expectedValue;
    };
    // The speed upgrades add 0.05 as a float widened to double. Adding the double 0.05 instead
    // would miss the exact comparisons below.
    const double floatStep = static_cast<double>(0.05f);
    EXPECT_EQ(floatStep, 0.05000000074505806);
    const Case cases[] = {
        {UpgradeType::Power, 9, 9, 11},    // to level 10: adds 2
        {UpgradeType::Power, 19, 30, 33},  // to level 20: adds 3
        {UpgradeType::BulletSpeed, 1, 15, 15 + floatStep},
        {UpgradeType::ReloadSpeed, 1, 2, 2 + floatStep},
        {UpgradeType::OfflineEarning, 1, 5, 6},
        {static_cast<UpgradeType>(9), 4, 7, 7},  // not an upgrade: no step
    };
    LogCapture quiet;
    for (const Case& c : cases) {
        UpgradeData data(c.level, c.value, 1000);
        // The 123 must not influence the result: the cost below still comes from the price of
        // 1000, and the value from c.value.
        const NextValue next = BaseValue::CalculateNextCost(data, 123, c.type);
        EXPECT_EQ(data.level, c.level + 1);
        EXPECT_EQ(next.nextValue, c.expectedValue) << static_cast<int>(c.type);
        // The product is formed in single precision before widening, to match the rounding of the
        // price step.
        EXPECT_EQ(next.nextCost, static_cast<double>(1000.0f * 1.1f));
        EXPECT_EQ(data.value, c.value);  // the step stores nothing
        EXPECT_EQ(data.currentPrice, 1000);
    }
}

TEST(BaseValueTest, OneStepLogsTheNewValue) {
    LogCapture log;
    UpgradeData data(1, 1, 100);
    BaseValue::CalculateNextCost(data, 0, UpgradeType::Power);
    UpgradeData speed(1, 2, 120);
    BaseValue::CalculateNextCost(speed, 0, UpgradeType::ReloadSpeed);
    ASSERT_EQ(log.lines().size(), 2u);
    // The logged number is the value after the step, 1 + 1, not the level or the cost.
    EXPECT_EQ(log.lines()[0].text, "2 BASE VALUE");
    EXPECT_EQ(log.lines()[0].level, LogLevel::Debug);
    // The widened float step shows its rounding in the text: 2 + 0.05f does not print as 2.05.
    EXPECT_EQ(log.lines()[1].text, "2.050000000745058 BASE VALUE");
}

TEST(BaseValueTest, FirstPricesAndStartingValuesByType) {
    // A type value outside the four upgrades, for which both lookups must answer 0 rather than
    // fail.
    const auto outside = static_cast<UpgradeType>(4);
    EXPECT_EQ(BaseValue::GetBaseCost(UpgradeType::Power), 100);
    EXPECT_EQ(BaseValue::GetBaseCost(UpgradeType::BulletSpeed), 110);
    EXPECT_EQ(BaseValue::GetBaseCost(UpgradeType::ReloadSpeed), 120);
    EXPECT_EQ(BaseValue::GetBaseCost(UpgradeType::OfflineEarning), 80);
    EXPECT_EQ(BaseValue::GetBaseCost(outside), 0);
    EXPECT_EQ(BaseValue::GetBaseValue(UpgradeType::Power), 1);
    EXPECT_EQ(BaseValue::GetBaseValue(UpgradeType::BulletSpeed), 15);
    EXPECT_EQ(BaseValue::GetBaseValue(UpgradeType::ReloadSpeed), 2);
    EXPECT_EQ(BaseValue::GetBaseValue(UpgradeType::OfflineEarning), 5);
    EXPECT_EQ(BaseValue::GetBaseValue(outside), 0);
}

TEST(BaseValueTest, LevelCoefficients) {
    struct Case {
        int32_t level;
        int32_t power, coin, coin2, bonusLevel, bonus;
    };
    // The levels sit on both sides of the integer division steps. Power, coin2 and bonusLevel
    // follow 1 + level / 10, coin follows 1 + level / 7, and bonus follows 20 + 5 * (level / 5).
    // Level 19 gives 2, 3, 2, 2 and 35. At level -7 the coin coefficient falls to 0 and the bonus
    // to 15.
    const Case cases[] = {
        {1, 1, 1, 1, 1, 20},  {4, 1, 1, 1, 1, 20},  {5, 1, 1, 1, 1, 25},  {6, 1, 1, 1, 1, 25},
        {7, 1, 2, 1, 1, 25},  {9, 1, 2, 1, 1, 25},  {10, 2, 2, 2, 2, 30}, {13, 2, 2, 2, 2, 30},
        {14, 2, 3, 2, 2, 30}, {19, 2, 3, 2, 2, 35}, {20, 3, 3, 3, 3, 40}, {1000, 101, 143, 101, 101, 1020},
        {0, 1, 1, 1, 1, 20},  {-7, 1, 0, 1, 1, 15},  // truncation toward zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BaseValue::GetCoefPowerLevel(c.level), c.power) << c.level;
        EXPECT_EQ(BaseValue::GetCoefLevel(c.level), c.coin) << c.level;
        EXPECT_EQ(BaseValue::GetCoefLevel_2(c.level), c.coin2) << c.level;
        EXPECT_EQ(BaseValue::GetCoefLevelBonus(c.level), c.bonusLevel) << c.level;
        EXPECT_EQ(BaseValue::GetCoefBonus(c.level), c.bonus) << c.level;
    }
    // A main-gun hit pays 5 coins on levels 1-6 and 10 on levels 7-13.
    EXPECT_EQ(BaseValue::GetCoefLevel(6) * BaseValue::coin_per_hit, 5);
    // Level 13 is the last one before the next step: 1 + 13 / 7 = 2, times 5 coins.
    EXPECT_EQ(BaseValue::GetCoefLevel(13) * BaseValue::coin_per_hit, 10);
    // An absurd level from a damaged save does not overflow.
    EXPECT_EQ(BaseValue::GetCoefBonus(std::numeric_limits<int32_t>::max()), std::numeric_limits<int32_t>::max());
}

// This overload computes 100 x 1.1^round and ignores its first argument, as 42 and round 1 still
// give 110. The higher powers are compared with EXPECT_FLOAT_EQ, which tolerates a few units in
// the last place.
TEST(BaseValueTest, PriceByRoundIsPowersOfTheFactor) {
    EXPECT_EQ(BaseValue::CalculateNextCost(0.0f, 0), 100.0f);
    EXPECT_EQ(BaseValue::CalculateNextCost(42.0f, 1), 110.0f);
    EXPECT_FLOAT_EQ(BaseValue::CalculateNextCost(0.0f, 2), 121.0f);
    EXPECT_FLOAT_EQ(BaseValue::CalculateNextCost(0.0f, 10), 259.37424f);
}

// The lengths agree with unbroken runs between the ends, such as 31 to 49 for 19 maps.
// Neighbouring difficulties overlap: maps 43 to 49 lie in the range of both easy and medium.
TEST(BaseValueTest, TablesHaveTheirLengthsAndEnds) {
    EXPECT_EQ(BaseValue::list_boss_level.size(), 20u);
    EXPECT_EQ(BaseValue::list_boss_level.front(), 1);
    EXPECT_EQ(BaseValue::list_boss_level.back(), 20);
    EXPECT_EQ(BaseValue::list_normal_easy.size(), 19u);
    EXPECT_EQ(BaseValue::list_normal_easy.front(), 31);
    EXPECT_EQ(BaseValue::list_normal_easy.back(), 49);
    EXPECT_EQ(BaseValue::list_normal_medium.size(), 14u);
    EXPECT_EQ(BaseValue::list_normal_medium.front(), 43);
    EXPECT_EQ(BaseValue::list_normal_medium.back(), 56);
    EXPECT_EQ(BaseValue::list_normal_hard.size(), 18u);
    EXPECT_EQ(BaseValue::list_normal_hard.front(), 50);
    EXPECT_EQ(BaseValue::list_normal_hard.back(), 67);
    // The arrays have different lengths and therefore different types, so the loop goes through
    // plain pointers; it compares just the first two entries.
    for (const auto* list : {BaseValue::list_boss_level.data(), BaseValue::list_normal_easy.data(),
                             BaseValue::list_normal_medium.data(), BaseValue::list_normal_hard.data()}) {
        EXPECT_EQ(list[1], list[0] + 1);  // consecutive map numbers
    }
    EXPECT_EQ(BaseValue::list_color_block, (std::array<int32_t, 16>{30, 100, 200, 400, 700, 1100, 1800, 3000, 5500,
                                                                    10000, 16000, 25000, 38000, 55000, 75000, 150000}));
    EXPECT_EQ(BaseValue::level_unlock, (std::array<int32_t, 7>{3, 20, 40, 80, 150, 300, 500}));
    EXPECT_EQ(BaseValue::diamond_booster, (std::array<int32_t, 4>{5, 7, 8, 5}));
    EXPECT_EQ(BaseValue::paths[2], glm::vec3(2.0f, 3.8f, 0.0f));
    EXPECT_EQ(BaseValue::level_reset, 1000);
}

}  // namespace
