// The time warp's amount: the gun's share, each unlocked item's share, and its bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "upgrades/CanvasUpgrade.h"

TEST(TimeWarpMoney, PaysTheGunsAndTheUnlockedItemsTwoHoursAtHalfRate) {
    struct Case {
        int32_t level;
        double reload;
        int32_t items;
        int64_t coins;
    };
    const Case cases[] = {
        {1, 2.0, 0, 9'000},    // 2 × 5 × 2 h × 3600 × 0.25 × 0.5
        {1, 2.0, 1, 27'000},   // + 3600 × 20 × 2 / 4 × 0.5
        {1, 2.0, 2, 99'000},   // + 3600 × 200 × 2 / 10 × 0.5
        {1, 2.0, 4, 315'000},  // items 3 and 4: + 81,000 + 135,000
        // The last three items pay their own share the same way:
        // item 5 + 120,000, item 6 + 86,400, item 7 + 150,000.
        {1, 2.0, 5, 435'000},
        {1, 2.0, 7, 671'400},
        {1, 2.0, 9, 671'400},  // there are seven items
        {25, 2.0, 0, 27'000},  // level 25: coefficient 3
        {1, 0.0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanvasUpgrade::TimeWarpMoney(c.level, c.reload, c.items, 2.0), c.coins)
            << "level " << c.level << ", items " << c.items;
}

TEST(TimeWarpMoney, NeverOverflowsOrGoesNegative) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(CanvasUpgrade::TimeWarpMoney(1000, 1e300, 7, 2.0), kMax);
    EXPECT_EQ(CanvasUpgrade::TimeWarpMoney(1, std::numeric_limits<double>::infinity(), 0, 2.0), kMax);
    EXPECT_EQ(CanvasUpgrade::TimeWarpMoney(1, std::numeric_limits<double>::quiet_NaN(), 0, 2.0), 0);
    EXPECT_EQ(CanvasUpgrade::TimeWarpMoney(1, -5.0, 0, 2.0), 0);
    EXPECT_EQ(CanvasUpgrade::TimeWarpMoney(1, 2.0, 3, -1.0), 0);
}
