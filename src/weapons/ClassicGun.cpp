#include "weapons/ClassicGun.h"

#include <cmath>

#include "core/BaseValue.h"
#include "flow/GameController.h"
#include "grid/ObjectPooler.h"
#include "grid/ParticleMuzzleFlashPooler.h"
#include "grid/PoolerManager.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/TrailRenderer.h"
#include "platform/Transform.h"
#include "weapons/BallisticMotionForProjectile.h"
#include "weapons/ClassicProjectile.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
}

void ClassicGun::Awake() {
    instance = this;
    flashes_.reserve(16);
}

void ClassicGun::OnDisable() { UpdateMuzzleFlashes(true); }

void ClassicGun::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ClassicGun::LateUpdate() { UpdateMuzzleFlashes(false); }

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

glm::vec3 ClassicGun::_CalculateVeloc(glm::vec3 origin, glm::vec3 target, float speed, float& gravity,
                                      float& timeScale) {
    gravity = 1.0f;
    timeScale = 1.0f;
    // The peak parameter is the rise to the target (0 for a lower target), used as a height.
    const float h = target.y - origin.y >= 0.0f ? target.y - origin.y : 0.0f;

    // The target is taken at the gun's depth: only the x offset counts as the flight distance.
    const float dx = target.x - origin.x;
    const float len = std::fabs(dx);
    // A bullet speed of zero (a damaged save) has no arc either; never hand NaNs to the shells.
    if (len == 0.0f || !(speed > 0.0f)) return glm::vec3(0.0f);

    const float t = len / speed;
    const float vx = dx > 0.0f ? speed : -speed;
    const float a = origin.y;
    const float b = h;
    const float c = target.y;
    gravity = -4.0f * (a - 2.0f * b + c) / (t * t);
    const float vy = -(3.0f * a - 4.0f * b + c) / t;

    // Slow the integration by the cosine of the line of sight, so the flight time follows the
    // straight distance rather than the horizontal one.
    const float D = glm::length(glm::vec2(target.x - origin.x, target.y - origin.y));
    timeScale = t / (D / speed);
    return glm::vec3(vx, vy, 0.0f);
}

void ClassicGun::ShotBulletParabol(glm::vec2 curTargetPos) {
    const glm::vec3 origin = transform().position();
    const GameController* gc = GameController::instance;
    const int64_t factor = gc ? gc->factorSpeed : 1;
    const float speed = static_cast<float>(bulletSpeed * factor);

    float g = 1.0f;
    float s = 1.0f;
    const glm::vec3 v = _CalculateVeloc(origin, glm::vec3(curTargetPos.x, curTargetPos.y, 0.0f), speed, g, s);
    const glm::vec3 velocity(v.x, v.y, 0.0f);
    const float theta = std::atan2(v.y, v.x) * kRadToDeg;
    const bool steep = theta > 45.0f;
    const int32_t level = GetReloadSpeedLevel();
    const float ts = s * 0.9f;
    const float d = BaseValue::y_distance_between_2_bullet;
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
        _DrawBullet(transform().position() - k * d * axis, velocity, g, ts, false, true);
        _DrawBullet(transform().position(), velocity, g, ts, true, true);
        _DrawBullet(transform().position() + k * d * axis, velocity, g, ts, false, true);
    }

    DrawMuzzleFlash();
    PlayFireAnimation();
}

void ClassicGun::DrawBullet(glm::vec3 pos, glm::vec3 velocity, float gravity, float timeScale, bool isMainBullet,
                            bool isVisible) {
    SpawnBullet(pos, velocity, gravity, timeScale, isMainBullet, isVisible, false);
}

void ClassicGun::_DrawBullet(glm::vec3 pos, glm::vec3 velocity, float gravity, float timeScale, bool isMainBullet,
                             bool isVisible) {
    SpawnBullet(pos, velocity, gravity, timeScale, isMainBullet, isVisible, true);
}

void ClassicGun::SpawnBullet(glm::vec3 pos, glm::vec3 velocity, float gravity, float timeScale, bool isMainBullet,
                             bool isVisible, bool small) {
    PoolerManager* manager = PoolerManager::instance;
    if (!manager || !manager->projectilePooler) return;
    GameObject* bullet = small ? manager->projectilePooler->_GetPooledObject()
                               : manager->projectilePooler->GetPooledObject();
    if (!bullet) return;
    bullet->SetActive(true);  // clears the hit latch

    if (ClassicProjectile* p = bullet->GetComponent<ClassicProjectile>()) {
        if (p->trail) p->trail->Clear();
        p->isVisible = isVisible;
        p->isMainBullet = isMainBullet;
        // Inside the barrel it draws nothing: no trail, fully transparent.
        if (p->trail) p->trail->SetTime(0.0f);
        if (p->_renderer) p->_renderer->SetColor(Color::Clear());
    }
    if (small) bullet->transform().SetLocalScale(glm::vec3(0.7f));
    bullet->transform().SetPosition(pos);
    if (auto* motion = bullet->GetComponent<BallisticMotionForProjectile>()) {
        motion->Initialize(pos, gravity, timeScale * 0.9f);
        motion->AddImpulse(glm::vec3(velocity.x, velocity.y, 0.0f));
    }
}

void ClassicGun::DrawMuzzleFlash() {
    ParticleMuzzleFlashPooler* pool = ParticleMuzzleFlashPooler::instance;
    if (!pool || !muzzle) return;
    GameObject* flash = pool->GetPooledObject();
    if (!flash) return;
    flash->SetActive(true);
    const glm::vec3 m = muzzle->position();
    flash->transform().SetPosition(glm::vec3(m.x, m.y, -9.0f));
    flash->transform().SetEulerAngles(transform().eulerAngles());
    flashes_.push_back({flash->handle(), Time::time() + kMuzzleFlashTime});
}

void ClassicGun::UpdateMuzzleFlashes(bool all) {
    if (flashes_.empty()) return;
    const double now = Time::time();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < flashes_.size(); ++i) {
        ShownFlash& f = flashes_[i];
        GameObject* flash = f.flash.Get();
        if (!flash || !flash->activeSelf()) continue;
        if (all || !muzzle || now >= f.until) {
            flash->SetActive(false);
            continue;
        }
        // Rides on the muzzle as the barrel turns and the tank drives.
        const glm::vec3 m = muzzle->position();
        flash->transform().SetPosition(glm::vec3(m.x, m.y, -9.0f));
        flash->transform().SetEulerAngles(transform().eulerAngles());
        if (kept != i) flashes_[kept] = f;
        ++kept;
    }
    flashes_.resize(kept);
}
