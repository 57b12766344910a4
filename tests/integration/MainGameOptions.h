#pragma once
// A headless run of the real main scene, as the play tests boot it.
#include <cstdint>

#include "support/TestHarness.h"
#include "scenes/MainGameScene.h"

// The harness options of the main scene with that seed; registers the scene and its
// templates the first time.
inline TestHarness::Options MainGameOptions(std::uint64_t seed) {
    static const bool registered = (RegisterMainGameScene(), true);
    (void)registered;
    TestHarness::Options o;
    o.scene = kMainGameSceneName;
    o.seed = seed;
    return o;
}
