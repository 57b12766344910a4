#pragma once

#include <cstdint>

// Where a drawing sits in the back-to-front order. Stages come first (the
// world, then full-screen overlays such as the fog, then the UI), then the
// sorting layer, the order within the layer, then depth: a larger z is farther
// from the camera and drawn earlier. Ties keep the order of submission.
struct DrawOrder {
    enum Stage : uint8_t { World = 0, Overlay = 1, Ui = 2 };
    uint8_t stage = World;
    int16_t layer = 0;
    int32_t order = 0;
    float depth = 0.0f;
};
