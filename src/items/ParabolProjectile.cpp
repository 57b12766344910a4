#include "items/ParabolProjectile.h"

#include "core/BaseValue.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "presentation/SoundController.h"

SplashProjectile::Amount ParabolProjectile::Direct(int64_t coef) const {
    return {static_cast<double>(BaseValue::vertical_slam_base_damage * coef), BaseValue::coin_per_item1_hit};
}

SplashProjectile::Amount ParabolProjectile::Share(int64_t coef, int a) const {
    const float share = c() * static_cast<float>(a);
    return {static_cast<double>(Trunc(static_cast<float>(BaseValue::vertical_slam_base_damage * coef) / share)),
            Trunc(static_cast<float>(BaseValue::coin_per_item1_hit) / share)};
}

void ParabolProjectile::PlayHitSound() {
    if (SoundController::instance) SoundController::instance->PlaySoundItem1();
}

void ParabolProjectile::EndAction(bool) {
    ShowEffect("item1_particle", transform().position());
    ClearTrail();
    gameObject().SetActive(false);
}
