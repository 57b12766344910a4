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

// Whether `a` (submitted as the seqA-th drawing) is drawn before, that is under, `b`.
inline bool DrawnBefore(const DrawOrder& a, uint32_t seqA, const DrawOrder& b, uint32_t seqB) {
    if (a.stage != b.stage) return a.stage < b.stage;
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return seqA < seqB;
}
