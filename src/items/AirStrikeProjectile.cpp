#include "items/AirStrikeProjectile.h"

#include "core/BaseValue.h"
#include "grid/ParticleObjectPooler.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "presentation/SoundController.h"

namespace {
constexpr int64_t kDamage = BaseValue::air_strike_base_damage;
constexpr int64_t kCoins = BaseValue::coin_per_item3_hit;
}  // namespace

// Multiplying before the whole-number division loses less: 7 × 3 / 5 gives 4, while 7 / 5 × 3
// would give 3.
SplashProjectile::Amount AirStrikeProjectile::Direct(int64_t coef) const { return PaysAsDamage(kDamage * coef / 5); }

SplashProjectile::Amount AirStrikeProjectile::Share(int64_t coef, int a) const {
    return PaysAsDamage(Split(kDamage * coef, a, 5.0f));
}

SplashProjectile::Amount AirStrikeProjectile::Ground(int64_t coef, int a) const {
    return {static_cast<double>(kDamage * coef / (10 * a)), kCoins / (10 * a)};
}

void AirStrikeProjectile::PlayHitSound() {
    if (SoundController::instance) SoundController::instance->PlaySoundItem3();
}

void AirStrikeProjectile::EndAction(bool onGround) {
    glm::vec3 at = transform().position();
    if (onGround) at.y += 0.5f;
    // The timer belongs to the effect, so the bomb can be switched off at once.
    ParticleObjectPooler::SwitchOffAfter(ShowEffect("item3_particle", at), kEffectTime);
    ClearTrail();
    gameObject().SetActive(false);
}
