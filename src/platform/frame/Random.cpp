#include "platform/frame/Random.h"

namespace {
RandomGenerator& BuiltIn() {
    static RandomGenerator g(0);
    return g;
}
RandomGenerator* g_current = nullptr;
}  // namespace

RandomGenerator& Random::generator() { return g_current ? *g_current : BuiltIn(); }
void Random::SetGenerator(RandomGenerator* g) { g_current = g; }
void Random::Seed(std::uint64_t seed) { generator().Seed(seed); }
