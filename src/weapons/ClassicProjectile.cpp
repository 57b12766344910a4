#include "weapons/ClassicProjectile.h"

#include <algorithm>
#include <cmath>

#include "core/GameTypes.h"
#include "core/Utilities.h"
#include "grid/DynamicGrid.h"
#include "grid/Enemy.h"
#include "grid/ParticleBulletHit.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/object/Transform.h"
#include "weapons/Gun.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kTrailTime = 0.07f;
}  // namespace

void ClassicProjectile::Awake() {
    _renderer = GetComponent<SpriteRenderer>();
    trail = GetComponent<TrailRenderer>();
}

void ClassicProjectile::OnTriggerExit2D(Collider2D* other) {
    if (!other || !other->CompareTag("NongSung")) return;
    if (isMainBullet) {
        if (Gun* gun = Gun::instance) {
            const glm::vec3 me = transform().position();
            const glm::vec3 barrel = other->transform().position();
            const float angle = std::atan2(me.y - barrel.y, me.x - barrel.x) * kRadToDeg;
            gun->transform().SetEulerAngles(glm::vec3(0.0f, 0.0f, angle));
        }
    }
    if (isVisible) {
        if (trail) trail->SetTime(kTrailTime);
        static const Color kShown = Utilities::hexToColor("#FFFFFF");
        if (_renderer) _renderer->SetColor(kShown);
    } else {
        gameObject().SetActive(false);
    }
}

void ClassicProjectile::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    if (Enemy* enemy = other->GetComponent<Enemy>()) HitBlock(*enemy);
    if (other->CompareTag("Ground")) {
        // A flat shell reaches a bottom-row block in the same physics step as it grazes the
        // ground under it, and the physics reports the two contacts in no useful order: the
        // block takes the hit, or the block whose last shots all land there is never cleared.
        if (Enemy* block = TouchedBlock()) {
            HitBlock(*block);
            return;
        }
        const glm::vec3 pos = transform().position();
        gameObject().SetActive(false);
        PlayParticleDestroy(pos);
    }
}

void ClassicProjectile::HitBlock(Enemy& enemy) {
    if (DynamicGrid* grid = DynamicGrid::instance) {
        if (enemy.isStatic)
            grid->AddStack();
        else
            grid->ResetStack();
    }
    if (isInCollision) {
        // A second entry before the shell was switched off: it only re-arms the latch.
        isInCollision = false;
    } else {
        isInCollision = true;
        const double power = Gun::instance ? static_cast<double>(Gun::instance->power) : 0.0;
        const glm::vec3 pos = transform().position();
        enemy.CallFlash(power, 5, ProjectileType::Projectile);
        gameObject().SetActive(false);
        PlayParticleDestroy(pos);
    }
}

Enemy* ClassicProjectile::TouchedBlock() {
    const auto* circle = GetComponent<CircleCollider2D>();
    if (!circle) return nullptr;
    const glm::vec3 pos = transform().position();
    const glm::vec3 scale = transform().localScale();
    Physics2D::OverlapCircleAll(glm::vec2(pos.x, pos.y), circle->radius() * std::max(scale.x, scale.y),
                                Physics2D::kAllLayers, overlaps);
    for (Collider2D* c : overlaps)
        if (Enemy* enemy = c->GetComponent<Enemy>()) return enemy;
    return nullptr;
}

void ClassicProjectile::OnBecameInvisible() {
    // Out of the view is not out of play: a narrow or resized window may show less than the
    // stretch from the gun to the grid. A shell over that stretch flies on and ends as every
    // shell does, on a block, on the ground or below the floor; one anywhere else goes now.
    if (OverPlayField()) return;
    gameObject().SetActive(false);
}

bool ClassicProjectile::OverPlayField() const {
    const DynamicGrid* grid = DynamicGrid::instance;
    const Gun* gun = Gun::instance;
    if (!grid || !gun) return false;
    const glm::vec3 p = transform().position();
    const glm::vec3 g = grid->transform().position();
    const float left = gun->transform().position().x - grid->cellSize.x;
    const float right = g.x + grid->gridSize.x / 2.0f + grid->cellSize.x;
    const float top = g.y + grid->gridSize.y + kFieldHeadroom;
    return p.x >= left && p.x <= right && p.y <= top;
}

void ClassicProjectile::PlayParticleDestroy(glm::vec3 pos) {
    if (ParticleBulletHit* pool = ParticleBulletHit::instance) pool->ShowAt(glm::vec3(pos.x + 0.1f, pos.y, -9.0f));
}
