#include "weapons/ClassicGun.h"

#include <cmath>

#include "core/BaseValue.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
}

void ClassicGun::Fire(glm::vec2 touchPos) {
    if (GameObject::FindWithTag("Enemy")) ShotBulletParabol(touchPos);
}

void ClassicGun::FirePerRate(glm::vec3 target) {
    ShotBulletParabol(glm::vec2(target.x, target.y));
    state = State::Firing;
}

void ClassicGun::FirePerRateWhenTap(glm::vec2 touchPos) {
    ShotBulletParabol(touchPos);
    state = State::Firing;
}

void ClassicGun::ShotBulletParabol(glm::vec2 curTargetPos) {
    const glm::vec3 origin = transform().position();
    const float speed = ShotSpeed();

    float g = 1.0f;
    float s = 1.0f;
    const glm::vec3 v = _CalculateVeloc(origin, glm::vec3(curTargetPos.x, curTargetPos.y, 0.0f), speed, g, s);
    const glm::vec3 velocity(v.x, v.y, 0.0f);
    const float theta = std::atan2(v.y, v.x) * kRadToDeg;
    const bool steep = theta > 45.0f;
    const int32_t level = GetReloadSpeedLevel();
    const float ts = s * 0.9f;
    const float d = BaseValue::y_distance_between_2_bullet;
    // Side bullets are offset across the rough direction of flight: a velocity of (3, 4) is about
    // 53 degrees, so they spread along x, while a flatter shot spreads them along y.
    const glm::vec3 axis = steep ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);

    if (level < BaseValue::level_add_bullet1) {
        DrawBullet(transform().position(), velocity, g, ts, true, true);
    } else if (level < BaseValue::level_add_bullet2) {
        // Two visible side bullets; the centre one only turns the barrel and is removed there.
        const float k = steep ? 0.5f : 0.4f;
        _DrawBullet(transform().position() - k * d * axis, velocity, g, ts, false, true);
        _DrawBullet(transform().position(), velocity, g, ts, true, false);
        _DrawBullet(transform().position() + k * d * axis, velocity, g, ts, false, true);
    } else {
        const float k = 0.7f;
        // Neighbours are 0.7 * d apart here, so the outer two are 1.4 * d from each other. The
        // bullets share velocity, gravity and time scale, so they fly parallel arcs.
        _DrawBullet(transform().position() - k * d * axis, velocity, g, ts, false, true);
        _DrawBullet(transform().position(), velocity, g, ts, true, true);
        _DrawBullet(transform().position() + k * d * axis, velocity, g, ts, false, true);
    }

    // Outside the branches, so a volley gives one flash and one animation however many bullets it
    // has.
    ShowMuzzleFlash(muzzle, &transform(), kMuzzleFlashTime);
    PlayFireAnimation();
}
