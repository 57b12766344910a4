#pragma once
#include <cstdint>

#include "platform/frame/RandomGenerator.h"

// The engine's one seeded generator, for code that draws without keeping its own. The engine
// seeds it at start (--seed, or the harness's seed). Tests may swap the generator.
class Random {
public:
    static RandomGenerator& generator();
    static void SetGenerator(RandomGenerator* g);  // null: back to the built-in one
    static void Seed(std::uint64_t seed);

    static float Range(float a, float b) { return generator().Range(a, b); }
    static int Range(int a, int b) { return generator().Range(a, b); }
    static int WholeUniform(int a, int b) { return generator().WholeUniform(a, b); }
    static float value() { return generator().Value(); }
    static std::int64_t NextInt64() { return generator().NextInt64(); }
};
