#include "items/SpliterChainProjectile.h"

#include "core/BaseValue.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "presentation/SoundController.h"

namespace {
constexpr int64_t kDamage = BaseValue::spliter_chain_base_damage;
constexpr int64_t kCoins = BaseValue::coin_per_item2_hit;
}  // namespace

// Integer division drops the remainder: a coin base of 10 would pay 2 per projectile.
SplashProjectile::Amount SpliterChainProjectile::Direct(int64_t coef) const {
    return {static_cast<double>(kDamage * coef / 4), kCoins / 4};
}

SplashProjectile::Amount SpliterChainProjectile::Share(int64_t coef, int a) const {
    return {static_cast<double>(Split(kDamage * coef, a, 4.0f)), Spread(kCoins, a, 4.0f)};
}

// The 8 is the 4 projectiles times the share divisor 2, fixed here while Spread reads it from c().
// Explode passes a of at least 1, which this integer division relies on.
SplashProjectile::Amount SpliterChainProjectile::Ground(int64_t coef, int a) const {
    return {static_cast<double>(Spread(kDamage * coef, a, 4.0f)), kCoins / (8 * a)};
}

void SpliterChainProjectile::PlayHitSound() {
    if (SoundController::instance) SoundController::instance->PlaySoundItem2();
}

void SpliterChainProjectile::EndAction(bool) {
    ShowEffect("item2_particle", transform().position());
    ClearTrail();
    gameObject().SetActive(false);
}
