#include "items/Napalm.h"

#include "core/BaseValue.h"
#include "grid/DynamicGrid.h"
#include "grid/FirePooler.h"
#include "items/MissileLauncher.h"
#include "platform/object/GameObject.h"
#include "platform/frame/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/object/Transform.h"
#include "presentation/SoundController.h"

namespace {
constexpr int64_t kDamage = BaseValue::napalm_base_damage;
constexpr int64_t kCoins = BaseValue::coin_per_item4_hit;
}  // namespace

SplashProjectile::Amount Napalm::Direct(int64_t coef) const { return PaysAsDamage(kDamage * coef / 7); }

// For a product of 100 and a = 2, 100 / (2 * 2) / 7 is 3.57, so the block takes 3 damage and pays
// 3 coins.
SplashProjectile::Amount Napalm::Share(int64_t coef, int a) const {
    return PaysAsDamage(Split(kDamage * coef, a, 7.0f));
}

// Coins come from their own base here and do not grow with coef. Explode counts the block before
// asking, so a is at least 1 and the division holds.
SplashProjectile::Amount Napalm::Ground(int64_t coef, int a) const {
    return {static_cast<double>(Spread(kDamage * coef, a, 7.0f)), Spread(kCoins, a, 7.0f)};
}

glm::vec3 Napalm::CalculateVelocity(glm::vec3 target, glm::vec3 origin, float time) {
    return MissileLauncher::CalculateVelocity(target, origin, time);
}

void Napalm::DropFire(GameObject* obj) {
    if (!obj) return;
    const glm::vec3 at = obj->transform().position();
    // With no grid the fire aims at its own starting height.
    const glm::vec3 grid = DynamicGrid::instance ? DynamicGrid::instance->transform().position() : at;
    const glm::vec3 target(Random::Range(at.x + 2.0f, at.x + 10.0f), grid.y, grid.z);
    const float time = Random::Range(0.7f, 1.2f);
    const glm::vec3 v = CalculateVelocity(target, at, time);
    if (Rigidbody2D* body = obj->GetComponent<Rigidbody2D>()) body->SetVelocity(glm::vec2(v.x, v.y));
}

void Napalm::PlayHitSound() {
    if (SoundController::instance) SoundController::instance->PlaySoundItem4();
}

void Napalm::EndAction(bool onGround) {
    const glm::vec3 at = transform().position();
    if (!onGround && FirePooler::instance) {
        for (int i = 0; i < kFires; ++i) {
            GameObject* fire = FirePooler::instance->ShowAt(at);
            DropFire(fire);
        }
    }
    ShowEffect("item4_particle", at);
    gameObject().SetActive(false);
}
