#pragma once
#include "items/SplashProjectile.h"

// The single missile of item 1: radius 1, a small splash.
class ParabolProjectile : public SplashProjectile {
public:
    float Radius() const override { return 1.0f; }
    Amount Direct(int64_t coef) const override;
    Amount Share(int64_t coef, int a) const override;
    Amount Ground(int64_t coef, int a) const override { return Share(coef, a); }

protected:
    void PlayHitSound() override;
    void EndAction(bool onGround) override;
};
