#include "weapons/BallisticMotion.h"

#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/frame/Time.h"
#include "platform/object/Transform.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
}

void BallisticMotion::Initialize(glm::vec3 pos, float gravity_) {
    transform().SetPosition(pos);
    lastPos = pos;
    gravity = gravity_;
}

void BallisticMotion::Step(float dt) {
    const glm::vec3 p = transform().position();
    glm::vec3 next = p + (p - lastPos) + impulse * dt;
    next.y -= gravity * dt * dt;
    // Stores the real position, not the prediction, so the next step measures how far physics
    // actually moved the object.
    lastPos = p;
    // Only faces the way the arc goes; the engine's physics moves the object.
    const float angle = std::atan2(next.y - p.y, next.x - p.x) * kRadToDeg;
    transform().SetEulerAngles(glm::vec3(0.0f, 0.0f, angle));
    impulse = glm::vec3(0.0f);
    if (p.y < kFloorY) gameObject().SetActive(false);
}

void BallisticMotion::FixedUpdate() { Step(Time::fixedDeltaTime()); }
