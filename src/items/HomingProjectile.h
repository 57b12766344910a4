#pragma once
#include "weapons/Projectile.h"

// A projectile with a flat hit: 10 damage paid as a shell hit, an effect, and it is spent.
// No attack of the launcher fires it; templates may carry it.
class HomingProjectile : public Projectile {
public:
    static constexpr float kEffectTime = 1.6f;
    void OnTriggerEnter2D(Collider2D* other) override;

    // Shows the first free item effect (whatever its kind) at a point for 1.6 s.
    static void ShowAnyEffect(const glm::vec3& at);
};
