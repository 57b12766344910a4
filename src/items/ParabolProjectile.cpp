#include "items/ParabolProjectile.h"

#include "core/BaseValue.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "presentation/SoundController.h"

SplashProjectile::Amount ParabolProjectile::Direct(int64_t coef) const {
    return {static_cast<double>(BaseValue::vertical_slam_base_damage * coef), BaseValue::coin_per_item1_hit};
}

SplashProjectile::Amount ParabolProjectile::Share(int64_t coef, int a) const {
    return {static_cast<double>(Split(BaseValue::vertical_slam_base_damage * coef, a)),
            Split(BaseValue::coin_per_item1_hit, a)};
}

void ParabolProjectile::PlayHitSound() {
    if (SoundController::instance) SoundController::instance->PlaySoundItem1();
}

void ParabolProjectile::EndAction(bool) {
    ShowEffect("item1_particle", transform().position());
    // Cleared before switching off, so the next use from the pool starts without the old streak.
    ClearTrail();
    gameObject().SetActive(false);
}
