#pragma once
#include "items/SplashProjectile.h"

// The heavy shell of item 6 (and of item 8): radius 4, the whole hit on every block in
// reach shared by their count.
class Item6Projectile : public SplashProjectile {
public:
    float Radius() const override { return 4.0f; }
    Amount Direct(int64_t coef) const override;
    Amount Share(int64_t coef, int a) const override;
    Amount Ground(int64_t coef, int a) const override { return Share(coef, a); }

protected:
    void PlayHitSound() override;
    void EndAction(bool onGround) override;
    virtual const char* EffectName() const { return "item6_particle"; }
};
