#include "weapons/GreenGun.h"

#include <cmath>

#include "core/BaseValue.h"
#include "platform/render/Animation.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "weapons/Tank.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
const glm::vec3 kRight(1.0f, 0.0f, 0.0f);
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

// Above 45 degrees a volley spreads along x, otherwise along y.
bool IsSteep(glm::vec3 v) { return std::atan2(v.y, v.x) * kRadToDeg > 45.0f; }
}  // namespace

// Leaves the cadence state alone, so a shot fired this way starts no reload wait.
void GreenGun::Fire(glm::vec2 touchPos) {
    if (GameObject::FindWithTag("Enemy")) ShotBulletParabol(touchPos);
}

void GreenGun::FirePerRate(glm::vec3 target) {
    ShotBulletParabol(glm::vec2(target.x, target.y));
    // Gun starts the reload wait only on seeing Firing; left in Aiming, it would shoot again on
    // the next frame.
    state = State::Firing;
}

void GreenGun::FirePerRateWhenTap(glm::vec2 touchPos) {
    ShotBulletParabol(touchPos);
    state = State::Firing;
}

void GreenGun::PlayFireAnimation() {
    Tank* tank = Tank::instance;
    if (!tank || !tank->_animation) return;
    tank->_animation->Stop();
    if (fireState != 0) {
        fireState = 0;
        tank->_animation->Play("FireAnimDown");
    } else {
        fireState = 1;
        tank->_animation->Play("FireAnimUp");
    }
}

void GreenGun::ShotBulletParabol(glm::vec2 T) {
    const glm::vec3 P = transform().position();
    const float speed = ShotSpeed();
    float g = 1.0f;
    float s = 1.0f;
    // Writes g and s as well. From (0,0) to (10,5) at speed 10 it gives v = (10,15), g = 20 and s
    // = 0.89; that launch is about 56 degrees, so steep.
    const glm::vec3 v = _CalculateVeloc(P, glm::vec3(T.x, T.y, 0.0f), speed, g, s);
    const float d = BaseValue::y_distance_between_2_bullet;
    // The cadence counts from now; the volleys follow on their own and may overlap the next shot's.
    if (GetReloadSpeedLevel() < BaseValue::level_add_bullet1_tank2)
        StartCoroutine(TwoBulletVolley(P, v, g, d, s));
    else
        StartCoroutine(FourBulletVolley(P, v, g, d, s));
}

void GreenGun::PlayVolleyClip() {
    Tank* tank = Tank::instance;
    if (!tank || !tank->_animation) return;
    tank->_animation->Stop();
    tank->_animation->Play("FireAnimUp");
}

Routine GreenGun::TwoBulletVolley(glm::vec3 P, glm::vec3 v, float g, float d, float s) {
    PlayVolleyClip();
    co_await Wait(kFirstVolleyDelay);
    const float theta = std::atan2(v.y, v.x) * kRadToDeg;
    const bool steep = IsSteep(v);
    // The upper barrel: the main bullet (unseen: it turns the gun again as it leaves the barrel
    // and ends there) and one beside it.
    transform().SetEulerAngles(glm::vec3(0.0f, 0.0f, steep ? theta - 5.0f : theta));
    DrawBullet(P, v, g, s, true, false);
    // SpawnShell applies its own 0.9, so this shell runs at 0.81 s and trails the main one at 0.9
    // s.
    DrawBullet(steep ? P - 0.8f * d * kRight : P + 0.8f * d * kUp, v, g, 0.9f * s, false, true);
    DrawMuzzle(P, muzzlePosUp);
    co_await Wait(kSecondVolleyDelay);
    // The lower barrel, from where the gun stood when the shot began.
    if (steep)
        DrawBullet(P + 0.8f * d * kRight - 0.8f * d * kUp, 0.98f * v, 0.98f * g, 0.9f * s, false, true);
    else
        DrawBullet(P - 0.8f * d * kUp, v, g, 0.9f * s, false, true);
    DrawMuzzle(P, muzzlePosDown);
}

Routine GreenGun::FourBulletVolley(glm::vec3 P, glm::vec3 v, float g, float d, float s) {
    PlayVolleyClip();
    co_await Wait(kFirstVolleyDelay);
    const bool steep = IsSteep(v);
    const float ts = 0.9f * s;
    // Unseen, so four shells show; this volley sets no angle itself and leaves turning the gun to
    // this one.
    _DrawBullet(P, v, g, ts, true, false);
    if (steep) {
        _DrawBullet(P - 0.5f * d * kRight, v, g, ts, false, true);
        _DrawBullet(P - 1.1f * d * kRight, v, g, ts, false, true);
    } else {
        _DrawBullet(P + 0.5f * d * kUp, v, g, ts, false, true);
        _DrawBullet(P + 1.1f * d * kUp, v, g, ts, false, true);
    }
    DrawMuzzle(P, muzzlePosUp);
    co_await Wait(kSecondVolleyDelay);
    // Still the launch angle from before the waits, so both volleys spread along the same axis.
    // With d = 1 the steep offsets in x are -1.1, -0.5, 1 and 1.6.
    if (steep) {
        _DrawBullet(P + d * kRight, v, g, ts, false, true);
        _DrawBullet(P + 1.6f * d * kRight, v, g, ts, false, true);
    } else {
        _DrawBullet(P - 0.7f * d * kUp, v, g, ts, false, true);
        _DrawBullet(P - 1.3f * d * kUp, v, g, ts, false, true);
    }
    DrawMuzzle(P, muzzlePosDown);
}

// The position is ignored: the flash sits on the node, which may have moved since the shot began.
void GreenGun::DrawMuzzle(glm::vec3, const Transform* node) { ShowMuzzleFlash(node, node, kMuzzleFlashTime); }
