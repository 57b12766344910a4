#include "items/SplashProjectile.h"

#include "core/BaseValue.h"
#include "core/Saturating.h"
#include "flow/RunLevel.h"
#include "grid/Enemy.h"
#include "grid/ParticleObjectPooler.h"
#include "platform/physics/Collider2D.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/TrailRenderer.h"
#include "platform/object/Transform.h"

float SplashProjectile::c() { return 100.0f / static_cast<float>(BaseValue::damage_percent_item); }

int64_t SplashProjectile::Split(int64_t amount, int a, float n) {
    return Trunc(static_cast<float>(amount) / (c() * static_cast<float>(a)) / n);
}

int64_t SplashProjectile::Spread(int64_t amount, int a, float n) {
    return Trunc(static_cast<float>(amount) / (c() * static_cast<float>(a) * n));
}

int64_t SplashProjectile::Trunc(float x) { return Saturating::ToInt64(x); }

int64_t SplashProjectile::Coef() {
    const int32_t level = RunLevel::instance ? RunLevel::instance->currentLevel : 1;
    return BaseValue::GetCoefLevel_2(level);
}

GameObject* SplashProjectile::ShowEffect(const char* name, const glm::vec3& at) {
    return ParticleObjectPooler::instance ? ParticleObjectPooler::instance->ShowAt(name, at) : nullptr;
}

void SplashProjectile::ClearTrail() {
    if (TrailRenderer* trail = GetComponent<TrailRenderer>()) trail->Clear();
}

void SplashProjectile::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    if (Enemy* hit = other->GetComponent<Enemy>()) {
        if (isInCollision) {
            isInCollision = false;  // this contact deals nothing
        } else {
            isInCollision = true;
            Explode(hit);
            EndAction(false);
        }
        return;  // blocks are never tagged "Ground"
    }
    if (!other->CompareTag("Ground")) return;
    if (isInCollision) {
        isInCollision = false;
        return;
    }
    isInCollision = true;
    PlayHitSound();
    Explode(nullptr);
    EndAction(true);
}

// Every block collider in reach takes its amount. The hit block (none on the ground) takes
// the direct hit; a counts the colliders of every other block.
void SplashProjectile::Explode(Enemy* hit) {
    const glm::vec3 at = transform().position();
    Physics2D::OverlapCircleAll(glm::vec2(at), Radius(), Physics2D::kAllLayers, inReach_);
    int a = 0;
    for (Collider2D* c : inReach_) {
        const Enemy* e = c->GetComponent<Enemy>();
        if (e && e != hit) ++a;
    }
    const int64_t coef = Coef();
    // A hit that ends the level builds the next grid from the same pools at once; the rest of
    // this explosion must not reach blocks of the next level.
    const RunLevel* gc = RunLevel::instance;
    const int32_t level = gc ? gc->currentLevel : 0;
    const bool bonus = gc && gc->isBonus;
    for (Collider2D* c : inReach_) {
        Enemy* b = c->GetComponent<Enemy>();
        if (!b) continue;
        if (gc && (gc->currentLevel != level || gc->isBonus != bonus)) break;
        Amount amount;
        if (!hit) {
            amount = Ground(coef, a);
        } else if (b == hit) {
            PlayHitSound();
            amount = Direct(coef);
        } else {
            amount = Share(coef, a);
        }
        b->CallFlash(amount.damage, amount.coins, ProjectileType::Non_Projectile);
    }
}
