#pragma once
#include "platform/object/Component.h"

class Item7Projectile;
class SpriteRenderer;

// Draws item 7's beam: a strip from the emitter's nozzle down to where the beam ends, shown
// while the emitter fires.
class LaserBeamLook : public Component {
public:
    // The emitter it sits on and the beam on the emitter's child: gone only with it.
    Item7Projectile* emitter = nullptr;
    SpriteRenderer* beam = nullptr;
    float nozzleY = -0.38f;          // where the beam leaves the emitter art, local
    float width = 0.48f;

    void LateUpdate() override;
};
