// The seeded generator and its draws.
#include <set>

#include <gtest/gtest.h>

#include "platform/frame/Random.h"
#include "platform/frame/RandomGenerator.h"

namespace {

// Hands out fixed numbers, to check how draws read them.
class Scripted : public RandomGenerator {
public:
    std::vector<std::uint64_t> values;
    std::size_t next = 0;
    // Wraps around after the last value, so one entry can serve any number of draws. The list must
    // be filled first, as an empty one would mean a modulo by zero.
    std::uint64_t NextUInt64() override { return values[next++ % values.size()]; }
};

TEST(RandomGenerator, SameSeedSameNumbers) {
    RandomGenerator a(9), b(9), c(10);
    for (int i = 0; i < 100; ++i) {
        const auto x = a.NextUInt64();
        EXPECT_EQ(x, b.NextUInt64());
        (void)c;
    }
    // Fresh generators are needed because a and b have already advanced 100 steps; this compares
    // first draws.
    RandomGenerator d(9), e(10);
    EXPECT_NE(d.NextUInt64(), e.NextUInt64());
}

TEST(RandomGenerator, DrawRangesAndTheirEnds) {
    RandomGenerator g(1);
    std::set<int> half, whole;
    // With 5000 draws over at most four values, a reachable value is practically certain to turn
    // up.
    for (int i = 0; i < 5000; ++i) {
        half.insert(g.Range(1, 4));
        whole.insert(g.WholeUniform(1, 4));
        const float f = g.Range(-2.0f, 3.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 3.0f);
        const float v = g.Value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    EXPECT_EQ(half, (std::set<int>{1, 2, 3}));      // upper end excluded
    EXPECT_EQ(whole, (std::set<int>{1, 2, 3, 4}));  // both ends
    EXPECT_EQ(g.Range(5, 5), 5);
    // A reversed range yields its first argument, just like an empty one.
    EXPECT_EQ(g.Range(5, 2), 5);
    EXPECT_EQ(g.WholeUniform(7, 7), 7);
    EXPECT_EQ(g.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomGenerator, FloatDrawReachesBothEnds) {
    Scripted s;
    // All bits clear must map to the lower bound and all bits set to the upper one.
    s.values = {0, ~0ull};
    EXPECT_EQ(s.Range(1.0f, 2.0f), 1.0f);
    EXPECT_EQ(s.Range(1.0f, 2.0f), 2.0f);
}

TEST(RandomGenerator, Int64ReadsEightBytesLittleEndian) {
    Scripted s;
    s.values = {0x8000000000000001ull};
    // The top bit is set, so the signed result is negative.
    EXPECT_EQ(s.NextInt64(), std::int64_t(0x8000000000000001ull));
    std::uint8_t bytes[3];
    // The same value is replayed: its lowest byte, 0x01, comes first, and the 0x80 at the top lies
    // beyond the three bytes asked for.
    s.NextBytes(bytes, 3);
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[1], 0x00);
}

TEST(RandomGenerator, TheEngineGeneratorCanBeSeededAndSwapped) {
    Random::Seed(5);
    const int a = Random::Range(0, 1000000);
    Random::Seed(5);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    Scripted s;
    s.values = {3};
    Random::SetGenerator(&s);
    // Getting 3 back shows that the number is not scaled by the full 64-bit range, which would
    // give 0.
    EXPECT_EQ(Random::Range(0, 10), 3);
    // The scripted generator is a local, so Random must let go of it before the test returns.
    Random::SetGenerator(nullptr);
}

}  // namespace
