#pragma once
#include <cstdint>

#include "weapons/Projectile.h"

// A burning patch on the ground: every block that touches it starts to burn. It goes out
// with its flames (its template's effect switches it off).
class FireDropProjectile : public Projectile {
public:
    // The burn's amount per tick at level coefficient coef.
    static int64_t BurnDamage(int64_t coef);
    static int64_t BurnCoins(int64_t coef);

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerStay2D(Collider2D*) override {}
};
