#include "items/MissileLauncher.h"

#include <cmath>

#include "grid/DynamicGrid.h"
#include "grid/ObjectPooler.h"
#include "grid/ParticleObjectPooler.h"
#include "grid/PoolerManager.h"
#include "items/Item7Projectile.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/frame/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/object/Transform.h"
#include "platform/tween/Tweens.h"
#include "presentation/SoundController.h"
#include "weapons/BallisticMotion.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.017453292f;

// Item 2: the carrier is aimed 2 units below the target and thrown 2.3 higher; it splits at
// 0.7 s and its halves 0.49 s later.
constexpr float kItem2AimDrop = 2.0f;
constexpr float kItem2Lift = 2.3f;
constexpr float kItem2FirstSplit = 0.7f;
constexpr float kItem2Scale = 0.7f;
// Item 3: five bombs over five columns, 0.1 s apart, each 0.6 higher than the last.
constexpr int kBombs = 5;
constexpr float kBombStepY = 0.6f;
constexpr float kBombGravityScale = 2.0f;
// Item 4: seven shells on a 1 s arc (4.905 = 9.81 / 2), spread up to ±2 units a second.
constexpr int kNapalmShells = 7;
constexpr float kNapalmLift = 4.905f;
// Item 5: two rockets per launch point at 20 units a second, 0.2 s per launch point.
constexpr float kRocketSpeed = 20.0f;
constexpr float kRocketOffset = 0.3f;
constexpr float kRocketZ = -6.0f;
// Item 7: the emitter drops 10 below the release height 8 left of the grid, then sweeps 16.
constexpr float kBeamStartLeft = 8.0f;
constexpr float kBeamDrop = 10.0f;
constexpr float kBeamSweep = 16.0f;

SoundController* Sound() { return SoundController::instance; }
// The launcher's own pooler manager goes before the shared instance.
PoolerManager* Pools(PoolerManager* own) { return own ? own : PoolerManager::instance; }
// An unset anchor counts as the world origin.
glm::vec3 PositionOf(const Transform* t) { return t ? t->position() : glm::vec3(0.0f); }
}  // namespace

// The band's height is the vertical gap between this object and lowerPosition. Without that anchor
// it is 0, and items 1, 2 and 4 start exactly at the muzzle.
void MissileLauncher::Awake() {
    const float lowerY = lowerPosition ? lowerPosition->position().y : transform().position().y;
    randomDistance = std::fabs(lowerY - transform().position().y);
}

// --- Shared pieces -------------------------------------------------------------------------------

glm::vec3 MissileLauncher::CalculateVelocity(glm::vec3 target, glm::vec3 origin, float time) {
    const glm::vec3 d = target - origin;
    const float g = std::fabs(Physics2D::gravity().y);
    glm::vec3 v = glm::vec3(d.x, 0.0f, d.z) / time;
    // The second term makes up for the fall during the flight. For a target 4 higher, 2 s and
    // gravity 9.81, v.y is 2 + 9.81 = 11.81; the climb of 23.62 less the fall of 19.62 is 4. The
    // time must not be zero.
    v.y = d.y / time + 0.5f * g * time;
    return v;
}

glm::vec2 MissileLauncher::CalculateVeloCity(glm::vec3 target, glm::vec3 origin, float speed) {
    const glm::vec2 d(target.x - origin.x, target.y - origin.y);
    const float length = glm::length(d);
    // Coinciding points have no direction, and dividing by their distance would fail, so the
    // result is zero. Otherwise an offset of (3, 4) at speed 20 becomes (12, 16).
    if (length <= 0.0f) return glm::vec2(0.0f);
    return d / length * speed;
}

// Returns null when there is no pool or the pool has nothing to give. Position and angle are set
// before the object is switched on, so code that runs on enabling finds it in its new place.
GameObject* MissileLauncher::Take(ObjectPooler* pool, glm::vec3 position, float angle) {
    if (!pool) return nullptr;
    GameObject* o = pool->GetPooledObject();
    if (!o) return nullptr;
    o->transform().SetPosition(position);
    o->transform().SetEulerAngles(glm::vec3(0.0f, 0.0f, angle));
    o->SetActive(true);
    // A reused projectile must not streak from where it last was.
    if (TrailRenderer* trail = o->GetComponent<TrailRenderer>()) trail->Clear();
    return o;
}

// Accepts null, so the result of Take can be passed straight in.
void MissileLauncher::SetVelocity(GameObject* o, glm::vec2 v) {
    if (!o) return;
    if (Rigidbody2D* body = o->GetComponent<Rigidbody2D>()) body->SetVelocity(v);
}

void MissileLauncher::ShowSplitEffect(glm::vec3 position) {
    ParticleObjectPooler* effects = ParticleObjectPooler::instance;
    if (!effects) return;
    ParticleObjectPooler::SwitchOffAfter(effects->ShowAt("item2_particle_split", position), kSplitEffectTime);
}

void MissileLauncher::TurnTo(float degrees) { transform().SetEulerAngles(glm::vec3(0.0f, 0.0f, degrees)); }

float MissileLauncher::Angle() const { return transform().eulerAngles().z; }

// --- Item 1: one missile -------------------------------------------------------------------------

void MissileLauncher::FireItem1(glm::vec3 curTargetPos, glm::vec3 muzzlePos, glm::vec3, float, float, float) {
    PoolerManager* pools = Pools(poolerManager.Get());
    if (!pools) return;
    const float r = Random::Range(0.0f, randomDistance);
    const glm::vec3 start = muzzlePos + glm::vec3(0.0f, r, 0.0f);
    // 2 s from the muzzle's height, 1 s from the top of the band. (A scene without a band
    // would divide by zero; it gets the 2 s arc.)
    const float time = randomDistance > 0.0f ? 2.0f - r / randomDistance : 2.0f;
    const glm::vec3 v = CalculateVelocity(curTargetPos, start, time);
    TurnTo(std::atan2(v.y, v.x) * kRadToDeg);
    SetVelocity(Take(pools->item1Pooler, start, Angle()), glm::vec2(v.x, v.y));
}

// --- Item 2: the splitting missile ---------------------------------------------------------------

void MissileLauncher::FireItem2(glm::vec3 curTargetPos, glm::vec3 muzzlePos, glm::vec3, float, float, float) {
    PoolerManager* pools = Pools(poolerManager.Get());
    if (!pools) return;
    const float r = Random::Range(0.0f, randomDistance * 0.5f);
    const glm::vec3 start = muzzlePos + glm::vec3(0.0f, r, 0.0f);
    const glm::vec3 aim = curTargetPos - glm::vec3(0.0f, kItem2AimDrop, 0.0f);
    const glm::vec3 v = CalculateVelocity(aim, start, 2.0f);
    TurnTo(std::atan2(v.y, v.x) * kRadToDeg);
    GameObject* carrier = Take(pools->item2Pooler, start, Angle());
    if (!carrier) return;
    SetVelocity(carrier, glm::vec2(v.x, v.y + kItem2Lift));
    StartCoroutine(Split(carrier, kItem2FirstSplit));
}

Routine MissileLauncher::Split(Handle<GameObject> current, float t) {
    co_await Wait(t);
    GameObject* carrier = current.Get();
    PoolerManager* pools = Pools(poolerManager.Get());
    if (!carrier || !pools) co_return;
    if (SoundController* s = Sound()) s->PlaySoundTankFire();
    carrier->transform().SetLocalScale(glm::vec3(kItem2Scale));
    ShowSplitEffect(carrier->transform().position());
    GameObject* second = Take(pools->item2Pooler, carrier->transform().position(), 0.0f);
    if (!second) co_return;
    second->transform().SetLocalScale(glm::vec3(kItem2Scale));
    FireItem(carrier, second, carrier->transform().position(), 0.1f, t * 0.7f);
}

void MissileLauncher::FireItem(GameObject* currentItem, GameObject* newBullet, glm::vec3 muzzlePos, float index,
                               float timeToDelay) {
    newBullet->transform().SetPosition(muzzlePos);
    // With index 0.1 the new carrier is turned by 0.5 - 10 = -9.5 degrees from the old one.
    const float angle = currentItem->transform().eulerAngles().z + index * 5.0f - 10.0f;
    newBullet->transform().SetEulerAngles(glm::vec3(0.0f, 0.0f, angle));
    const Rigidbody2D* body = currentItem->GetComponent<Rigidbody2D>();
    const glm::vec2 v = body ? body->velocity() : glm::vec2(0.0f);
    // Taking the lift off again sends the new carrier below the old one, which keeps its velocity,
    // so the two arcs part.
    SetVelocity(newBullet, v - glm::vec2(0.0f, kItem2Lift));
    // Each carrier gets its own timer, so one can still split when the other is gone.
    StartCoroutine(Split2(newBullet, timeToDelay));
    StartCoroutine(Split2(currentItem, timeToDelay));
}

Routine MissileLauncher::Split2(Handle<GameObject> current, float t) {
    co_await Wait(t);
    GameObject* carrier = current.Get();
    if (!carrier) co_return;
    if (SoundController* s = Sound()) s->PlaySoundTankFire();
    ShowSplitEffect(carrier->transform().position());
    // The pair leaves with vertical speeds 1.5 above and 1.5 below the carrier's, so two carriers
    // yield up to four small projectiles.
    SpawnNewProjectile(carrier, 1.5f);
    SpawnNewProjectile(carrier, -1.5f);
    // The carrier goes last, since both calls above read its position and velocity.
    carrier->SetActive(false);
}

void MissileLauncher::SpawnNewProjectile(GameObject* currentItem, float index) {
    PoolerManager* pools = Pools(poolerManager.Get());
    if (!pools) return;
    const glm::vec3 at = currentItem->transform().position();
    const Rigidbody2D* body = currentItem->GetComponent<Rigidbody2D>();
    const glm::vec2 v = body ? body->velocity() : glm::vec2(0.0f);
    const float angle = std::atan2(v.y + index, v.x) * kRadToDeg;
    SetVelocity(Take(pools->item2SmallPooler, at, angle), v + glm::vec2(0.0f, index));
}

// --- Item 3: the air strike ----------------------------------------------------------------------

void MissileLauncher::FireItem3(glm::vec3, glm::vec3, glm::vec3, float, float, float) {
    // The strike ignores the target and muzzle it is given and centres on the grid.
    if (!DynamicGrid::instance) return;
    StartCoroutine(DropBomb(DynamicGrid::instance->transform().position()));
}

Routine MissileLauncher::DropBomb(glm::vec3 position) {
    const float cell = DynamicGrid::instance ? DynamicGrid::instance->cellSize.x : 2.0f;
    for (int i = 0; i < kBombs; ++i) {
        if (SoundController* s = Sound()) s->PlaySoundUseItem3();
        PoolerManager* pools = Pools(poolerManager.Get());
        if (pools) {
            const glm::vec3 at(position.x + static_cast<float>(i - 2) * cell,
                               PositionOf(topPosition).y + kBombStepY * static_cast<float>(i), 0.0f);
            if (GameObject* bomb = Take(pools->item3Pooler, at, -90.0f))
                if (Rigidbody2D* body = bomb->GetComponent<Rigidbody2D>()) body->SetGravityScale(kBombGravityScale);
        }
        co_await Wait(0.1);
    }
}

// --- Item 4: the napalm barrage ------------------------------------------------------------------

void MissileLauncher::FireItem4(glm::vec3 curTargetPos, glm::vec3 muzzlePos, glm::vec3, float, float, float) {
    StartCoroutine(Napalm(curTargetPos, muzzlePos));
}

Routine MissileLauncher::Napalm(glm::vec3 curTargetPos, glm::vec3 muzzlePos) {
    // The barrage leaves from one raised muzzle, drawn once.
    muzzlePos.y += Random::Range(randomDistance / 3.0f, randomDistance);
    for (int i = 0; i < kNapalmShells; ++i) {
        if (SoundController* s = Sound()) s->PlaySoundUseItem123();
        const float dx = curTargetPos.x - muzzlePos.x;
        const float dy = curTargetPos.y - muzzlePos.y;
        // The arc that reaches the target in 1 s: (dx, dy + g/2), the launcher turned along it.
        const float theta = std::atan((dy + kNapalmLift) / dx);
        TurnTo(theta * kRadToDeg);
        const glm::vec2 v(dx, dy + kNapalmLift);
        PoolerManager* pools = Pools(poolerManager.Get());
        if (pools) {
            GameObject* shell = Take(pools->item4Pooler, muzzlePos, 0.0f);
            SetVelocity(shell, glm::vec2(v.x, v.y + 4.0f * Random::Range(-0.5f, 0.5f)));
        }
        co_await Wait(Random::Range(0.01f, 0.2f));
    }
}

// --- Item 5: the rocket salvo --------------------------------------------------------------------

void MissileLauncher::FireItem5(glm::vec3 curTargetPos) { StartCoroutine(LaunchItem5(curTargetPos)); }

void MissileLauncher::FireItem5() {
    if (DynamicGrid::instance) FireItem5(DynamicGrid::instance->transform().position());
}

Routine MissileLauncher::LaunchItem5(glm::vec3 curTargetPos) {
    for (std::size_t i = 0; i < listItem5Pos.size(); ++i) {
        if (SoundController* s = Sound()) s->PlaySoundItem5Launch();
        const glm::vec3 p = PositionOf(listItem5Pos[i]);
        const float a = std::atan2(curTargetPos.y - p.y, curTargetPos.x - p.x) * kRadToDeg;
        const glm::vec2 v = CalculateVeloCity(curTargetPos, p, kRocketSpeed);
        // The pair flies side by side, spread across its line of flight.
        const float spread = kRocketOffset * std::tan(a * kDegToRad);
        PoolerManager* pools = Pools(poolerManager.Get());
        ObjectPooler* pool = pools ? pools->item5Pooler.Get() : nullptr;
        DrawItem5(pool, curTargetPos, v, glm::vec3(spread, kRocketOffset, 0.0f), static_cast<int>(i));
        DrawItem5(pool, curTargetPos, v, glm::vec3(-spread, -kRocketOffset, 0.0f), static_cast<int>(i));
        co_await Wait(0.2);
    }
}

void MissileLauncher::DrawItem5(ObjectPooler* item5Pooler, glm::vec3, glm::vec2 velocity, glm::vec3 offset, int i) {
    // The index is checked again here because the method is public and the list can change between
    // launches.
    if (i < 0 || static_cast<std::size_t>(i) >= listItem5Pos.size()) return;
    glm::vec3 at = PositionOf(listItem5Pos[static_cast<std::size_t>(i)]) + offset;
    // Depth is set after the offset is added, so the anchor's own z plays no part.
    at.z = kRocketZ;
    GameObject* rocket = Take(item5Pooler, at, std::atan2(velocity.y, velocity.x) * kRadToDeg);
    if (!rocket) return;
    if (SpriteRenderer* sprite = rocket->GetComponent<SpriteRenderer>()) sprite->SetSprite(spriteItem5);
    SetVelocity(rocket, velocity);
}

// --- Items 6 and 8: the heavy shell --------------------------------------------------------------

void MissileLauncher::FireHeavyShell(ObjectPooler* pool, glm::vec3 target) {
    // This is the sound that Item6Projectile::PlayHitSound stops when the shell hits.
    if (SoundController* s = Sound()) s->PlaySoundItem6Launch();
    // k is negative, so the shell starts to the left of topPosition and flies in at a slant.
    const int k = Random::WholeUniform(-10, -1);
    glm::vec3 start = PositionOf(topPosition) + glm::vec3(static_cast<float>(k), 0.0f, 0.0f);
    start.z = -6.0f;
    GameObject* shell = Take(pool, start, 0.0f);
    if (!shell) return;
    // The arc is solved from the shifted start, so the shell reaches the target in 2 s whichever k
    // was drawn.
    const glm::vec3 v = CalculateVelocity(target, start, 2.0f);
    if (BallisticMotion* motion = shell->GetComponent<BallisticMotion>())
        motion->Initialize(start, Physics2D::gravity().y);
    SetVelocity(shell, glm::vec2(v.x, v.y));
}

void MissileLauncher::FireItem6(glm::vec3 curTargetPos) {
    PoolerManager* pools = Pools(poolerManager.Get());
    if (pools) FireHeavyShell(pools->item6Pooler, curTargetPos);
}

void MissileLauncher::FireItem8(glm::vec3 curTargetPos) {
    PoolerManager* pools = Pools(poolerManager.Get());
    if (pools) FireHeavyShell(pools->item8Pooler, curTargetPos);
}

void MissileLauncher::FireItem6() {
    if (DynamicGrid::instance) FireItem6(DynamicGrid::instance->transform().position());
}

void MissileLauncher::FireItem8() {
    if (DynamicGrid::instance) FireItem8(DynamicGrid::instance->transform().position());
}

// --- Item 7: the sweeping beam -------------------------------------------------------------------

void MissileLauncher::FireItem7(glm::vec3) {
    PoolerManager* pools = Pools(poolerManager.Get());
    DynamicGrid* grid = DynamicGrid::instance;
    if (!pools || !grid) return;
    const float topY = PositionOf(topPosition).y;
    const float startX = grid->transform().position().x - kBeamStartLeft;
    GameObject* emitter = Take(pools->item7Pooler, glm::vec3(startX, topY, -6.0f), 0.0f);
    if (!emitter) return;
    Item7Projectile* beam = emitter->GetComponent<Item7Projectile>();
    if (!beam) return;
    // The drop, then the sweep, each tween started by the one before (a sequence would cost an
    // allocation per use). Their target is the emitter, so the callbacks may hold the plain
    // pointer: a tween whose target is gone or switched off ends without them.
    Tweens::MoveY(*emitter, topY - kBeamDrop, 1.0f).SetEase(Ease::OutCirc).OnComplete([beam] {
        beam->StartShot();
        if (SoundController* sc = Sound()) sc->PlaySoundItem7Firing();
        GameObject& e = beam->gameObject();
        Tweens::MoveX(e, e.transform().position().x + kBeamSweep, 3.0f).OnComplete([beam] {
            beam->StopShot();
            beam->gameObject().SetActive(false);
            if (SoundController* sc = Sound()) sc->StopInvokeSoundItem7Firing();
        });
    });
}

// The position passed here only selects the overload, as the beam is placed from the grid and
// topPosition.
void MissileLauncher::FireItem7() { FireItem7(transform().position()); }
