// Money arithmetic at the ends of the 64-bit range.
#include "core/Saturating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr int64_t Max = std::numeric_limits<int64_t>::max();
constexpr int64_t Min = std::numeric_limits<int64_t>::min();

// A result outside the range must become the nearer end instead of wrapping. Min x -1 would be
// 2^63, one more than Max, so it gives Max, while Max + Min is -1 and needs no clamping.
TEST(Saturating, AddAndMultiplyStopAtTheEndsOfTheRange) {
    struct Case {
        int64_t a, b, sum, product;
    };
    const Case cases[] = {
        {2, 3, 5, 6},
        {Max, 1, Max, Max},
        {Max - 5, 5, Max, Max},
        {Max - 5, 6, Max, Max},
        {Max, Max, Max, Max},
        {Min, -1, Min, Max},
        {Min, Min, Min, Max},
        {Max, Min, -1, Min},
        {-3, Max, Max - 3, Min},
        {3037000500, 3037000500, 6074001000, Max},  // just over sqrt(2^63)
        {3037000499, 3037000499, 6074000998, 9223372030926249001},
        {0, Min, Min, 0},
    };
    // Both orders are tried, since an overflow check that looks at only one operand could pass in
    // one order and fail in the other.
    for (const Case& c : cases) {
        EXPECT_EQ(Saturating::Add(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(Saturating::Add(c.b, c.a), c.sum) << c.b << " + " << c.a;
        EXPECT_EQ(Saturating::Mul(c.a, c.b), c.product) << c.a << " x " << c.b;
        EXPECT_EQ(Saturating::Mul(c.b, c.a), c.product) << c.b << " x " << c.a;
    }
}

TEST(Saturating, DoublesAreTruncatedIntoTheRange) {
    struct Case {
        double value;
        int64_t expected;
    };
    // Fractions are cut toward zero, so -6.9 gives -6. MaxDouble is 2^63 - 1024 and converts
    // exactly, values beyond either end give that end, and NaN gives 0.
    const Case cases[] = {
        {6.9, 6},
        {-6.9, -6},
        {0.0, 0},
        {Saturating::MaxDouble, 9223372036854774784},
        {9223372036854775808.0, Max},  // 2^63 does not fit
        {3e38, Max},
        {-3e38, Min},
        {std::numeric_limits<double>::infinity(), Max},
        {-std::numeric_limits<double>::infinity(), Min},
        {std::nan(""), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Saturating::ToInt64(c.value), c.expected) << c.value;
}

}  // namespace
