#pragma once
#include <glm/glm.hpp>

#include "platform/object/Component.h"

// Flies a shell along its solved arc by position Verlet, one step per physics step, at a time
// scale of its own. The shell faces its direction of travel and is switched off below y = -5.
class BallisticMotionForProjectile : public Component {
public:
    static constexpr float kFloorY = -5.0f;

    glm::vec3 lastPos{0.0f};  // position before the last step
    glm::vec3 impulse{0.0f};  // velocity added at the next step, then cleared
    float gravity = 0.0f;     // downward acceleration in arc units
    float timeScale = 1.0f;   // speed factor of the integration

    // Moves the object to pos and starts the arc there (no velocity until AddImpulse).
    void Initialize(glm::vec3 pos, float gravity, float timeScale);
    void AddImpulse(glm::vec3 v) { impulse += v; }
    float GetGravity() const { return gravity; }
    float GetTimeScale() const { return timeScale; }

    // One integration step of dt seconds (the physics step); FixedUpdate calls it.
    void Step(float dt);
    void FixedUpdate() override;
};
