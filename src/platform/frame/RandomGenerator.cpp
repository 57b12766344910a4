#include "platform/frame/RandomGenerator.h"

#include <algorithm>
#include <cstring>

std::uint64_t RandomGenerator::Below(std::uint64_t bound) {
    // Rejection keeps the draw exactly uniform.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t x;
    do {
        x = NextUInt64();
    } while (x >= limit);
    return x % bound;
}

float RandomGenerator::Value() {
    // 24 bits: every float step of [0, 1] reachable, both ends included.
    const std::uint64_t bits = NextUInt64() >> 40;
    return float(double(bits) / double((1u << 24) - 1));
}

double RandomGenerator::NextDouble() { return double(NextUInt64() >> 11) * (1.0 / 9007199254740992.0); }

float RandomGenerator::Range(float a, float b) {
    const float lo = std::min(a, b), hi = std::max(a, b);
    const float v = a + (b - a) * Value();
    return std::clamp(v, lo, hi);
}

int RandomGenerator::Range(int a, int b) {
    if (b <= a) return a;
    const std::uint64_t span = std::uint64_t(std::int64_t(b) - std::int64_t(a));
    return int(std::int64_t(a) + std::int64_t(Below(span)));
}

int RandomGenerator::WholeUniform(int a, int b) {
    if (b < a) return a;
    const std::uint64_t span = std::uint64_t(std::int64_t(b) - std::int64_t(a)) + 1;
    return int(std::int64_t(a) + std::int64_t(Below(span)));
}

void RandomGenerator::NextBytes(std::uint8_t* out, std::size_t count) {
    while (count > 0) {
        std::uint64_t x = NextUInt64();
        for (int i = 0; i < 8 && count > 0; ++i, --count) {
            *out++ = std::uint8_t(x & 0xff);
            x >>= 8;
        }
    }
}

std::int64_t RandomGenerator::NextInt64() {
    std::uint8_t b[8];
    NextBytes(b, 8);
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | b[i];
    std::int64_t r;
    std::memcpy(&r, &v, sizeof r);
    return r;
}
