#include "items/ItemFlight.h"

#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/frame/Time.h"
#include "platform/object/Transform.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kMinSpeedSquared = 1e-4f;
}  // namespace

void ItemFlight::Awake() { body_ = GetComponent<Rigidbody2D>(); }

void ItemFlight::LateUpdate() {
    flown_ += Time::deltaTime();
    Transform& t = transform();
    if (flown_ > maxFlightTime || t.position().y < floorY) {
        gameObject().SetActive(false);
        return;
    }
    if (!faceVelocity || !body_) return;
    const glm::vec2 v = body_->velocity();
    // Near standstill the direction means nothing, so the last angle stays.
    if (v.x * v.x + v.y * v.y < kMinSpeedSquared) return;
    t.SetEulerAngles(glm::vec3(0.0f, 0.0f, std::atan2(v.y, v.x) * kRadToDeg));
}
