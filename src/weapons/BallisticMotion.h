#pragma once
#include <glm/glm.hpp>

#include "platform/object/Component.h"

// Turns an object moved by the engine's physics to face the way its arc goes. It predicts the
// next point with the same Verlet rule as the shells but does not move the object itself.
class BallisticMotion : public Component {
public:
    static constexpr float kFloorY = -5.0f;

    glm::vec3 lastPos{0.0f};
    glm::vec3 impulse{0.0f};
    float gravity = 0.0f;

    void Initialize(glm::vec3 pos, float gravity);
    void AddImpulse(glm::vec3 v) { impulse += v; }

    void Step(float dt);
    void FixedUpdate() override;
};
