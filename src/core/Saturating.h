#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Money arithmetic that stops at the ends of the 64-bit range instead of overflowing: coins,
// diamonds, prices and offline pay. A run never gets near the limits; a damaged save, an
// absurd stored rate or a long upgrade streak can.
class Saturating {
public:
    static constexpr int64_t Max = std::numeric_limits<int64_t>::max();
    static constexpr int64_t Min = std::numeric_limits<int64_t>::min();
    // The largest double that truncates to a 64-bit integer (2^63 itself does not).
    static constexpr double MaxDouble = 9223372036854774784.0;

    static constexpr int64_t Add(int64_t a, int64_t b) {
        int64_t sum = 0;
        if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? Max : Min;
        return sum;
    }

    static constexpr int64_t Mul(int64_t a, int64_t b) {
        int64_t product = 0;
        if (__builtin_mul_overflow(a, b, &product)) return (a < 0) == (b < 0) ? Max : Min;
        return product;
    }

    // `value` truncated toward zero, clamped to the 64-bit range; NaN gives 0.
    static int64_t ToInt64(double value) {
        if (std::isnan(value)) return 0;
        if (value > MaxDouble) return Max;
        if (value <= static_cast<double>(Min)) return Min;
        return static_cast<int64_t>(value);
    }
};
