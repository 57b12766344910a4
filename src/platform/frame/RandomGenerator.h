#pragma once
#include <cstdint>
#include <random>

// A seeded source of random numbers with the draws the game uses. The bits come from
// std::mt19937_64 (fully defined by the standard), and every draw below is our own mapping,
// so a seed gives the same numbers on every platform. Subclass and override NextUInt64 to
// script the numbers in a test.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0) : engine_(seed) {}
    virtual ~RandomGenerator() = default;

    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    virtual std::uint64_t NextUInt64() { return engine_(); }

    // uniform [a, b]: a float with both ends included (a and b may come in either order).
    float Range(float a, float b);
    // The engine's integer range: [a, b), upper end excluded; a when b <= a.
    int Range(int a, int b);
    // whole uniform a..b: both ends included; a when b < a.
    int WholeUniform(int a, int b);
    // [0, 1], both ends included.
    float Value();
    // [0, 1) in double precision.
    double NextDouble();
    // Eight random bytes read as a little-endian signed 64-bit integer.
    std::int64_t NextInt64();
    void NextBytes(std::uint8_t* out, std::size_t count);
    // A seed for a generator of its own (the grid keeps one).
    std::uint64_t NextSeed() { return NextUInt64(); }

private:
    std::uint64_t Below(std::uint64_t bound);  // uniform [0, bound), bound > 0
    std::mt19937_64 engine_;
};
