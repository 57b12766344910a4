#pragma once
#include "items/SplashProjectile.h"

// The four small projectiles of item 2: radius 1; each carries a quarter of the hit.
class SpliterChainProjectile : public SplashProjectile {
public:
    float Radius() const override { return 1.0f; }
    Amount Direct(int64_t coef) const override;
    Amount Share(int64_t coef, int a) const override;
    Amount Ground(int64_t coef, int a) const override;

protected:
    void PlayHitSound() override;
    void EndAction(bool onGround) override;
};
