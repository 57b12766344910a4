#include "items/Item5Projectile.h"

#include "core/BaseValue.h"
#include "platform/object/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/object/Transform.h"
#include "presentation/SoundController.h"

namespace {
constexpr int64_t kDamage = BaseValue::item5_base_damage;
constexpr int64_t kCoins = BaseValue::coin_per_item5_hit;
}  // namespace

SplashProjectile::Amount Item5Projectile::Direct(int64_t coef) const {
    return {static_cast<double>(kDamage * coef / 6), kCoins / 6};
}

SplashProjectile::Amount Item5Projectile::Share(int64_t coef, int a) const {
    return {static_cast<double>(Split(kDamage * coef, a, 6.0f)), Spread(kCoins, a, 6.0f)};
}

SplashProjectile::Amount Item5Projectile::Ground(int64_t coef, int a) const {
    // Whole-number division: the coins are 0 whenever kCoins is below 12 × a, and a must not be 0.
    return {static_cast<double>(Spread(kDamage * coef, a, 6.0f)), kCoins / (12 * a)};
}

void Item5Projectile::PlayHitSound() {
    if (SoundController::instance) SoundController::instance->PlaySoundItem5();
}

void Item5Projectile::EndAction(bool) {
    ShowEffect("item5_particle", transform().position());
    StartCoroutine(HideProjectile());
}

Routine Item5Projectile::HideProjectile() {
    // A second explosion while hidden hides again; the picture to bring back is the first's.
    if (!hiding_) {
        shown_ = _renderer ? _renderer->sprite() : nullptr;
        hiding_ = true;
    }
    if (_renderer) _renderer->SetSprite(nullptr);
    if (_particle) _particle->Stop(true, false);
    if (_rigid) _rigid->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    ParticleSystem* smoke = _particle;
    // Without a particle system the wait ends at once.
    co_await Until([smoke] { return !smoke || smoke->ParticleCount(true) == 0; });
    // Restores the rocket before switching it off; an Unhide from OnDisable then finds hiding_
    // false and does nothing.
    Unhide();
    gameObject().SetActive(false);
}

void Item5Projectile::Unhide() {
    // Guards a rocket that never hid: its picture would otherwise be replaced by the empty shown_.
    if (!hiding_) return;
    hiding_ = false;
    if (_rigid) _rigid->SetConstraints(RigidbodyConstraints2D::None);
    if (_renderer) _renderer->SetSprite(std::move(shown_));
    shown_.reset();
}

void Item5Projectile::OnDisable() { Unhide(); }
