#include "weapons/Gun.h"

#include <cmath>

#include "core/BaseValue.h"
#include "core/GameData.h"
#include "core/Saturating.h"
#include "flow/GameController.h"
#include "flow/Statistics.h"
#include "grid/DynamicGrid.h"
#include "grid/Enemy.h"
#include "grid/ObjectPooler.h"
#include "grid/ParticleMuzzleFlashPooler.h"
#include "grid/ParticleTouchObjectPooler.h"
#include "grid/PoolerManager.h"
#include "platform/render/Animation.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/frame/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/frame/Time.h"
#include "platform/render/TrailRenderer.h"
#include "platform/object/Transform.h"
#include "ui/CanvasTop.h"
#include "upgrades/ButtonUpgrade.h"
#include "upgrades/CanvasUpgrade.h"
#include "weapons/BallisticMotionForProjectile.h"
#include "weapons/ClassicProjectile.h"
#include "weapons/GunInput.h"
#include "weapons/Tank.h"

void Gun::UpdateStat(double value, UpgradeType type) {
    switch (type) {
        case UpgradeType::ReloadSpeed: reloadSpeed = value; break;
        case UpgradeType::BulletSpeed: bulletSpeed = Saturating::ToInt64(value); break;
        case UpgradeType::Power: power = Saturating::ToInt64(value); break;
        default: break;
    }
}

namespace {
// The slowest reload speed a save may hold: a shot every 100 s (a new gun fires two a second).
// A slower one is no gun at all: 1e-40 shots a second is, in the cadence's single precision, a
// wait that never ends, and the level would stand still without a word.
constexpr double kMinReloadSpeed = 0.01;

// Bullet speeds an upgrade can give: from the starting speed up to the top of the upgrade table
// (level 300: 15 + 299 x 0.05, truncated). The maps are made for the arcs of those speeds and
// of their doubles under the speed booster; much faster shells fly flat into the metal, much
// slower ones land after the stall rule has given the level up.
constexpr int64_t kMinBulletSpeed = BaseValue::basevalue_bulletspeed;
constexpr int64_t kMaxBulletSpeed = static_cast<int64_t>(static_cast<double>(BaseValue::basevalue_bulletspeed) +
                                                         static_cast<double>(BaseValue::upgrade_level_bulletspeed) *
                                                             (BaseValue::limit_upgrade_bulletspeed - 1));
}  // namespace

void Gun::LoadStats() {
    GameController* gc = GameController::instance;
    if (!gc) {
        Log::Error("GameController not found!!!");
        return;
    }
    power = gc->game.Gun_power();
    bulletSpeed = gc->game.Gun_bulletspeed();
    reloadSpeed = gc->game.Gun_reloadspeed();
    // A damaged save can hold stats no gun has; such a gun would never clear a level. They are
    // brought back to the starting value (and the next save writes that).
    if (power <= 0) {
        Log::Error("Gun power out of range: ", power);
        power = static_cast<int64_t>(BaseValue::GetBaseValue(UpgradeType::Power));
    }
    if (bulletSpeed < kMinBulletSpeed || bulletSpeed > kMaxBulletSpeed) {
        Log::Error("Gun bullet speed out of range: ", bulletSpeed);
        bulletSpeed = static_cast<int64_t>(BaseValue::GetBaseValue(UpgradeType::BulletSpeed));
    }
    if (!(reloadSpeed >= kMinReloadSpeed) || !std::isfinite(reloadSpeed)) {
        Log::Error("Gun reload speed out of range: ", reloadSpeed);
        reloadSpeed = BaseValue::GetBaseValue(UpgradeType::ReloadSpeed);
    }
}

void Gun::SaveStats() {
    GameController* gc = GameController::instance;
    if (!gc) {
        Log::Error("GameController not found!!!");
        return;
    }
    gc->game.SetGun_power(power);
    gc->game.SetGun_bulletspeed(bulletSpeed);
    gc->game.SetGun_reloadspeed(reloadSpeed);
}

void Gun::ResetStats(int32_t numOfTimeReset) {
    if (numOfTimeReset == 2) {
        power = BaseValue::basevalue_power_tank2;
        bulletSpeed = BaseValue::basevalue_bulletspeed_tank2;
        reloadSpeed = BaseValue::basevalue_reloadspeed_tank2;
    } else {
        power = BaseValue::basevalue_power;
        bulletSpeed = BaseValue::basevalue_bulletspeed;
        reloadSpeed = BaseValue::basevalue_reloadspeed;
    }
    SaveStats();
}

void Gun::ClearAllTouch() {
    isWaiting = false;
    waitAfterClick = 0.0f;
}

void Gun::Fire(glm::vec2) { Log::Debug("base.Fire()"); }
void Gun::FirePerRate(glm::vec3) { Log::Debug("base.FirePerRate()"); }
void Gun::FirePerRateWhenTap(glm::vec2) { Log::Debug("base.FirePerRateWhenTap()"); }

void Gun::PlayFireAnimation() {
    Tank* tank = Tank::instance;
    if (!tank || !tank->_animation) return;
    tank->_animation->Stop();
    tank->_animation->Play("FireAnim");
}

bool Gun::IsInFiringZone(glm::vec2 p) const {
    if (p.x < transform().position().x + 7.0f) return false;
    // Without a tank or a top bar that side of the zone is open.
    if (Tank* tank = Tank::instance; tank && p.y < tank->transform().position().y - 2.0f) return false;
    if (CanvasTop* top = CanvasTop::instance; top && !(p.y < top->GetTextDiamondPos().y - 1.0f)) return false;
    return true;
}

int32_t Gun::GetReloadSpeedLevel() {
    const CanvasUpgrade* panel = CanvasUpgrade::instance;
    return panel && panel->buttonUpgradeReloadSpeed ? panel->buttonUpgradeReloadSpeed->upgradeData.level : 1;
}

void Gun::ShowTouchMarker(glm::vec2 p) {
    if (ParticleTouchObjectPooler* pool = ParticleTouchObjectPooler::instance) pool->ShowAt(glm::vec3(p.x, p.y, 0.0f));
}

void Gun::Update() {
    GameController* gc = GameController::instance;
    // Driving to the next grid: no touches, no countdown, no fire.
    if (gc && gc->isDisableTouch) return;

    const float dt = Time::deltaTime();
    if (isWaiting) {
        waitAfterClick += dt;
        if (waitAfterClick >= timeToWaitAfterClick) {
            waitAfterClick = 0.0f;
            isWaiting = false;
            _touchPos = glm::vec2(kNoTouch, kNoTouch);
        }
    }

    glm::vec2 P(0.0f, 0.0f);
    const FrameTouches& touches = Engine::Current()->touches();
    for (std::size_t i = 0; i < touches.count(); ++i) {
        const Touch& touch = touches.Get(i);
        P = GunInput::ScreenToWorld(touch.position);
        if (GunInput::IsOverUI(touch.fingerId)) {
            Log::Debug("UITouched");
            continue;
        }
        const bool held = touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary;
        if (held && IsInFiringZone(P)) {
            _touchPos = P;
            waitAfterClick = 0.0f;
            isWaiting = true;
            timePerPanning -= dt;
            if (timePerPanning <= 0.0f) {
                timePerPanning = 0.2f;
                ShowTouchMarker(P);
            }
            // The first held finger in the zone directs the gun; later ones are not looked at.
            FireTapMode(P);
            return;
        }
        if (touch.phase == TouchPhase::Ended && IsInFiringZone(P)) {
            _touchPos = P;
            ShowTouchMarker(P);
            waitAfterClick = 0.0f;
            isWaiting = true;
        }
    }

    if (isWaiting && IsInFiringZone(P))
        FireTapMode(_touchPos);
    else if (_touchPos.x != kNoTouch)
        FireTapMode(_touchPos);
    else
        FireAutomaticMode();
}

namespace {
// The reload interval's rate: R x F (+ the tap bonus), in single precision like the cadence.
float FireRate(double reloadSpeed, float bonus) {
    const GameController* gc = GameController::instance;
    const int32_t factor = gc ? gc->factorSpeed : 1;
    return static_cast<float>(reloadSpeed) * static_cast<float>(factor) + bonus;
}

Enemy* SearchTarget() {
    DynamicGrid* grid = DynamicGrid::instance;
    return grid ? grid->FindEnemy() : nullptr;
}
}  // namespace

void Gun::FireTapMode(glm::vec2 T) {
    if (state == State::Searching) {
        Enemy* target = SearchTarget();
        if (!target) return;  // nothing is fired while the grid has no target, even for a tap
        curTarget = target;
        state = State::Aiming;
    }
    if (state == State::Aiming) FirePerRateWhenTap(T);
    const float now = static_cast<float>(Time::time());
    if (state == State::Firing) {
        cooldownTime = now + 1.0f / FireRate(reloadSpeed, BaseValue::adding_reloadspeed);
        state = State::Waiting;
    } else if (state != State::Waiting) {
        return;
    }
    if (now > cooldownTime) state = State::Searching;
}

void Gun::FireAutomaticMode() {
    if (state == State::Searching) {
        Enemy* target = SearchTarget();
        if (!target) return;
        curTarget = target;
        state = State::Aiming;
    }
    if (state == State::Aiming) {
        Enemy* target = curTarget.Get();
        DynamicGrid* grid = DynamicGrid::instance;
        if (!target || !grid) {
            state = State::Searching;  // the block went away under us: search again next frame
            return;
        }
        glm::vec3 aim = target->transform().position();
        aim.y -= 0.25f * grid->cellSize.x;
        FirePerRate(aim);
    }
    const float now = static_cast<float>(Time::time());
    if (state == State::Firing) {
        cooldownTime = now + 1.0f / FireRate(reloadSpeed, 0.0f);
        state = State::Waiting;
    } else if (state != State::Waiting) {
        return;
    }
    if (now > cooldownTime) state = State::Searching;
}

glm::vec3 Gun::_CalculateVeloc(glm::vec3 origin, glm::vec3 target, float speed, float& gravity, float& timeScale) {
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

float Gun::ShotSpeed() const {
    const GameController* gc = GameController::instance;
    const int64_t factor = gc ? gc->factorSpeed : 1;
    return static_cast<float>(bulletSpeed * factor);
}

void Gun::DrawBullet(glm::vec3 pos, glm::vec3 velocity, float gravity, float timeScale, bool isMainBullet,
                     bool isVisible) {
    SpawnShell(pos, velocity, gravity, timeScale, isMainBullet, isVisible, false);
}

void Gun::_DrawBullet(glm::vec3 pos, glm::vec3 velocity, float gravity, float timeScale, bool isMainBullet,
                      bool isVisible) {
    SpawnShell(pos, velocity, gravity, timeScale, isMainBullet, isVisible, true);
}

void Gun::SpawnShell(glm::vec3 pos, glm::vec3 velocity, float gravity, float timeScale, bool isMainBullet,
                     bool isVisible, bool small) {
    PoolerManager* manager = PoolerManager::instance;
    if (!manager || !manager->projectilePooler) return;
    GameObject* bullet =
        small ? manager->projectilePooler->_GetPooledObject() : manager->projectilePooler->GetPooledObject();
    if (!bullet) return;
    bullet->SetActive(true);  // clears the hit latch
    if (isVisible) Statistics::Note(Stat::ShellsFired);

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

void Gun::ShowMuzzleFlash(const Transform* node, const Transform* turnWith, float seconds) {
    ParticleMuzzleFlashPooler* pool = ParticleMuzzleFlashPooler::instance;
    if (!pool || !node) return;
    GameObject* flash = pool->GetPooledObject();
    if (!flash) return;
    flash->SetActive(true);
    const glm::vec3 m = node->position();
    flash->transform().SetPosition(glm::vec3(m.x, m.y, -9.0f));
    flash->transform().SetEulerAngles(turnWith ? turnWith->eulerAngles() : node->eulerAngles());
    flashes_.push_back({flash->handle(), node, turnWith, Time::time() + seconds});
}

namespace {
constexpr double kFlashTimeSlack = 1e-6;  // seconds
}  // namespace

void Gun::UpdateMuzzleFlashes(bool all) {
    if (flashes_.empty()) return;
    const double now = Time::time();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < flashes_.size(); ++i) {
        ShownFlash& f = flashes_[i];
        GameObject* flash = f.flash.Get();
        if (!flash || !flash->activeSelf()) continue;
        // Game time adds up frame by frame in floating point: a flash of 0.05 s must not hang on
        // for a fourth frame at 60 frames a second because three frames summed to a hair less.
        if (all || now >= f.until - kFlashTimeSlack) {
            flash->SetActive(false);
            continue;
        }
        // Rides on its node as the barrel turns and the tank drives.
        const glm::vec3 m = f.node->position();
        flash->transform().SetPosition(glm::vec3(m.x, m.y, -9.0f));
        flash->transform().SetEulerAngles(f.turnWith ? f.turnWith->eulerAngles() : f.node->eulerAngles());
        if (kept != i) flashes_[kept] = f;
        ++kept;
    }
    flashes_.resize(kept);
}

void Gun::LateUpdate() { UpdateMuzzleFlashes(false); }

// The flashes' nodes are our own children; they go when we are switched off.
void Gun::OnDisable() { UpdateMuzzleFlashes(true); }
