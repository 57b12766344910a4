#pragma once
#include "platform/object/Component.h"

class Item7Projectile;
class SpriteRenderer;

// Draws item 7's beam: a strip from the emitter's nozzle down to where the beam ends, shown
// while the emitter fires.
class LaserBeamLook : public Component {
public:
    Item7Projectile* emitter = nullptr;
    SpriteRenderer* beam = nullptr;  // on a child of the emitter
    float nozzleY = -0.38f;          // where the beam leaves the emitter art, local
    float width = 0.48f;

    void LateUpdate() override;
};
