#pragma once
#include <cstdint>

#include "platform/object/Component.h"

class LineRenderer;

// Developer aid: casts a ray to the right every frame and draws it to what it hits (or to
// x = 100), logging the hit.
class TestLaser : public Component {
public:
    float range = 100.0f;
    uint32_t whatToHit = ~0u;  // layer mask
    LineRenderer* _lineRenderer = nullptr;  // on its own object, gone only with it

    void Update() override;
};
