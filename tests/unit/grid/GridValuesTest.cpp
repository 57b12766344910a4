// Block values, colour bands and the sprite chosen for a value.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "GridTestWorld.h"
#include "grid/LoadSpriteEnemy.h"
#include "support/LogCapture.h"

namespace {

// Hands out a scripted list of 64-bit values (as NextInt64 reads them), then repeats the last.
class ScriptedGenerator : public RandomGenerator {
public:
    // The list must hold at least one value. NextUInt64 picks index min(next_, size() - 1), and
    // with an empty list size() - 1 wraps to a huge number, so index 0 would be read from nothing.
    explicit ScriptedGenerator(std::vector<int64_t> values) : values_(std::move(values)) {}
    std::uint64_t NextUInt64() override {
        const int64_t v = values_[std::min(next_, values_.size() - 1)];
        ++next_;
        // The cast keeps the bit pattern, so a scripted -1 leaves as 64 one-bits and is -1 again
        // once read as signed.
        return static_cast<std::uint64_t>(v);
    }

private:
    std::vector<int64_t> values_;
    std::size_t next_ = 0;
};

TEST(GridValues, SpriteIndexFollowsTheBandLimits) {
    struct Case {
        double value;
        int32_t index;
    };
    // Pairs on both sides of a limit show that the upper limit belongs to the lower band: 30 gives
    // 0 and 30.5 gives 1, 100 gives 1 and 100.5 gives 2. Index 15 takes whatever is left: values
    // above 75000 without an upper end, negative ones and NaN, which compares false with every
    // limit.
    const Case cases[] = {{0, 0},       {1, 0},      {30, 0},     {30.5, 1},
                          {100, 1},     {100.5, 2},  {200, 2},    {400, 3},
                          {700, 4},     {1100, 5},   {1800, 6},   {3000, 7},
                          {5500, 8},    {10000, 9},  {16000, 10}, {25000, 11},
                          {38000, 12},  {55000, 13}, {75000, 14}, {75000.5, 15},
                          {150000, 15}, {1e6, 15},   {-1, 15},    {std::numeric_limits<double>::quiet_NaN(), 15}};
    for (const Case& c : cases) EXPECT_EQ(DynamicGrid::SpriteIndexForValue(c.value), c.index) << c.value;
}

TEST(GridValues, LongRandomStaysInsideItsHalfOpenRange) {
    // Values chosen to hit the edges of the remainder: 0, d − 1, d, negative and the extremes.
    ScriptedGenerator gen({0, 29, 30, 31, -1, -30, -31, std::numeric_limits<int64_t>::min(),
                           std::numeric_limits<int64_t>::max(), 123456789});
    std::set<int64_t> seen;
    // Ten passes for the ten scripted values; a longer script needs a longer loop, or its last
    // values may go unused.
    for (int i = 0; i < 10; ++i) {
        const int64_t v = DynamicGrid::LongRandom(1, 31, gen);
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 30);
        seen.insert(v);
    }
    // The set tells only that 1 and 30 came up somewhere in the ten draws, so both ends of the
    // range 1 to 30 are reached.
    EXPECT_TRUE(seen.count(1));   // v = 0
    EXPECT_TRUE(seen.count(30));  // v = 29
    // An empty range cannot divide by zero.
    EXPECT_EQ(DynamicGrid::LongRandom(5, 5, gen), 5);
}

TEST(GridValues, BandValuesAndLevelValues) {
    GridTestWorld t;
    DynamicGrid& g = *t.grid;
    for (int i = 0; i < 200; ++i) {
        // The sign of a code makes no difference to the range. Code n draws from the band of
        // sprite index n - 1: code 3 gives 101 to 200, which is index 2, and -16 gives 75001 to
        // 150000, which is index 15.
        for (int32_t code : {3, -3}) {
            const int64_t v = g.RandomValueByColorIndex(code);
            EXPECT_GE(v, 101);
            EXPECT_LE(v, 200);
        }
        const int64_t one = g.RandomValueByColorIndex(1);
        EXPECT_GE(one, 1);
        EXPECT_LE(one, 30);
        const int64_t top = g.RandomValueByColorIndex(-16);
        EXPECT_GE(top, 75001);
        EXPECT_LE(top, 150000);
    }
    // Codes outside 1 to 16 in size fall back to 1. The smallest int32_t is included because it
    // has no positive counterpart in 32 bits, so a plain negation would overflow.
    for (int32_t code : {0, 17, -17, std::numeric_limits<int32_t>::min()})
        EXPECT_EQ(g.RandomValueByColorIndex(code), 1);

    struct Range {
        int32_t level;
        int64_t low, high;  // [low, high)
    };
    const Range ranges[] = {{1, 1, 3},     {2, 2, 20},     {3, 10, 50},         {4, 40, 150},
                            {5, 150, 294}, {10, 550, 924}, {100, 50500, 72114}, {999, 4995000, 7007000}};
    for (const Range& r : ranges) {
        // The extremes start the wrong way round, so the first draw replaces both. Checking them
        // after the loop gives one failure per level instead of one per draw.
        int64_t lo = std::numeric_limits<int64_t>::max(), hi = std::numeric_limits<int64_t>::min();
        for (int i = 0; i < 400; ++i) {
            const int64_t v = g.RandomValue(r.level);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_GE(lo, r.low) << r.level;
        EXPECT_LT(hi, r.high) << r.level;
    }
}

TEST(GridValues, TableGrowsToTheRightAndDownward) {
    GridTestWorld t;
    DynamicGrid& g = *t.grid;
    // No controller: the level is 1, whose values are 1 and 2.
    g.rows = 3;
    g.cols = 2;
    for (int round = 0; round < 20; ++round) {
        const DynamicGrid::ValueTable table = g.RandomArray();
        // The sizes are asserted because the fixed indices further down would otherwise read
        // outside the table.
        ASSERT_EQ(table.size(), 3u);
        for (const auto& row : table) {
            ASSERT_EQ(row.size(), 2u);
            for (int64_t v : row) EXPECT_TRUE(v == 1 || v == 2) << v;
        }
        for (int r = 0; r < 3; ++r) EXPECT_LE(table[r][0], table[r][1]);  // larger on the right...
        // The start values lie just outside the possible 1 and 2, so the first row replaces them.
        int64_t leftMax = 0, rightMin = 3;
        for (int r = 0; r < 3; ++r) {
            leftMax = std::max(leftMax, table[r][0]);
            rightMin = std::min(rightMin, table[r][1]);
            if (r > 0) {
                EXPECT_GE(table[r - 1][0], table[r][0]);  // ...and never larger above a smaller one
                EXPECT_GE(table[r - 1][1], table[r][1]);
            }
        }
        // The row and column checks alone would let the rows 2 2, 1 2, 1 1 pass. Here leftMax is 2
        // and rightMin is 1, so only this comparison catches it.
        EXPECT_LE(leftMax, rightMin);  // the whole left column is the smaller half
    }
}

TEST(GridValues, SpriteLoaderPaths) {
    // The flag changes two things at once: the folder, and the letter a after the number.
    EXPECT_EQ(LoadSpriteEnemy::GetPath(1, false), "Textures/EnemyColor/1");
    EXPECT_EQ(LoadSpriteEnemy::GetPath(16, true), "Textures/TopEnemyColor/16a");
}

}  // namespace
