#pragma once
#include "platform/object/Component.h"

class Rigidbody2D;

// What every flying item projectile's template adds to its physics: it points the way it
// flies, and it goes back to its pool once it has left the battlefield (fallen below the
// world or flown on for longer than any attack takes), so a projectile that missed
// everything is never lost to its pool.
class ItemFlight : public Component {
public:
    bool faceVelocity = true;
    float maxFlightTime = 8.0f;  // seconds
    float floorY = -8.0f;        // world y; the ground's top is at -2.15

    void Awake() override;
    void OnEnable() override { flown_ = 0.0f; }
    void LateUpdate() override;

private:
    Rigidbody2D* body_ = nullptr;  // on its own object, gone only with it
    float flown_ = 0.0f;
};
