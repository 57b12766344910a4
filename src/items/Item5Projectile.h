#pragma once
#include "items/SplashProjectile.h"
#include "platform/Routine.h"

// A rocket of item 5's salvo: radius 2. After its explosion it hides and stands still until
// its smoke trail has died out, then goes back to its pool.
class Item5Projectile : public SplashProjectile {
public:
    float Radius() const override { return 2.0f; }
    Amount Direct(int64_t coef) const override;
    Amount Share(int64_t coef, int a) const override;
    Amount Ground(int64_t coef, int a) const override;

    Routine HideProjectile();

protected:
    void PlayHitSound() override;
    void EndAction(bool onGround) override;
};
