#include "items/FireDropProjectile.h"

#include "core/BaseValue.h"
#include "grid/Enemy.h"
#include "items/SplashProjectile.h"
#include "platform/physics/Collider2D.h"
#include "platform/object/GameObject.h"
#include "platform/frame/Log.h"

// Left to right in single precision: 700 × 4 / 7 × coef / 224.
int64_t FireDropProjectile::BurnDamage(int64_t coef) {
    // At coef 224 this gives 700 × 4 / 7 = 400 per tick. Regrouping the factors could change the
    // rounding, and with it the whole number.
    return SplashProjectile::Trunc(static_cast<float>(BaseValue::napalm_base_damage) * 4.0f / 7.0f *
                                   static_cast<float>(coef) / 224.0f);
}

int64_t FireDropProjectile::BurnCoins(int64_t coef) {
    return SplashProjectile::Trunc(static_cast<float>(BaseValue::coin_per_item4_hit) * 4.0f / 7.0f *
                                   static_cast<float>(coef) / 224.0f);
}

void FireDropProjectile::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    if (Enemy* block = other->GetComponent<Enemy>()) {
        // A block already switched off must not start burning.
        if (!block->gameObject().activeSelf()) return;
        // Read at the moment of contact, so the burn uses the coefficient valid then.
        const int64_t coef = SplashProjectile::Coef();
        block->StartBurn(BurnDamage(coef), BurnCoins(coef));
        return;
    }
    if (other->CompareTag("Ground")) Log::Debug("Fire drop on the ground");
}
