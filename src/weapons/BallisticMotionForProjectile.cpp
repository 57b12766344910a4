#include "weapons/BallisticMotionForProjectile.h"

#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/frame/Time.h"
#include "platform/object/Transform.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
}

void BallisticMotionForProjectile::Initialize(glm::vec3 pos, float gravity_, float timeScale_) {
    transform().SetPosition(pos);
    lastPos = pos;
    gravity = gravity_;
    timeScale = timeScale_;
}

void BallisticMotionForProjectile::Step(float dt) {
    // Both impulse and gravity use the scaled step, so 0.02 s at scale 0.9 acts as 0.018 s. The
    // stored gap belongs to one step length, so changing dt or timeScale in mid-flight would
    // change the shell's speed.
    const float d = dt * timeScale;
    const glm::vec3 p = transform().position();
    const glm::vec3 q = lastPos;
    lastPos = p;
    // Position Verlet: the velocity lives in the last two positions; the impulse adds to it once.
    glm::vec3 next = p + (p - q) + impulse * d;
    next.y -= gravity * d * d;
    next.z = 0.0f;
    transform().SetPosition(next);
    const float angle = std::atan2(next.y - p.y, next.x - p.x) * kRadToDeg;
    transform().SetEulerAngles(glm::vec3(0.0f, 0.0f, angle));
    impulse = glm::vec3(0.0f);
    if (next.y < kFloorY) gameObject().SetActive(false);
}

void BallisticMotionForProjectile::FixedUpdate() { Step(Time::fixedDeltaTime()); }
