#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Money arithmetic that saturates instead of overflowing: coins stay within 0 … INT64_MAX
// however large a payment computed from a damaged save or a far-off clock becomes.
namespace Money {

inline constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// A computed amount truncated toward zero; NaN and negative amounts pay nothing, amounts past
// the 64-bit range pay the most there is.
inline int64_t FromDouble(double amount) {
    if (!(amount > 0.0)) return 0;
    if (amount >= 9223372036854775807.0) return kMax;
    return static_cast<int64_t>(amount);
}

// Sum of two non-negative amounts (a negative one counts as nothing).
inline int64_t Add(int64_t a, int64_t b) {
    if (a < 0) a = 0;
    if (b < 0) b = 0;
    return a > kMax - b ? kMax : a + b;
}

// Product of two non-negative amounts (a negative one counts as nothing).
inline int64_t Multiply(int64_t a, int64_t b) {
    if (a <= 0 || b <= 0) return 0;
    return a > kMax / b ? kMax : a * b;
}

}  // namespace Money
