#include "items/Item6Projectile.h"

#include "core/BaseValue.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "presentation/SoundController.h"

SplashProjectile::Amount Item6Projectile::Direct(int64_t coef) const {
    return {static_cast<double>(BaseValue::item6_base_damage * coef), BaseValue::coin_per_item6_hit};
}

SplashProjectile::Amount Item6Projectile::Share(int64_t coef, int a) const {
    return {static_cast<double>(Split(BaseValue::item6_base_damage * coef, a)),
            Split(BaseValue::coin_per_item6_hit, a)};
}

void Item6Projectile::PlayHitSound() {
    // The whistle of the shell on its way in ends with the hit.
    if (!SoundController::instance) return;
    SoundController::instance->StopSoundItem6Launch();
    SoundController::instance->PlaySoundItem6();
}

void Item6Projectile::EndAction(bool) {
    // The effect is placed from the shell's own position, so this comes before the shell is
    // switched off.
    ShowEffect(EffectName(), transform().position());
    gameObject().SetActive(false);
}
