#pragma once
#include "items/SplashProjectile.h"

// A bomb of item 3: radius 2; on a block it pays coins equal to its damage.
class AirStrikeProjectile : public SplashProjectile {
public:
    float Radius() const override { return 2.0f; }
    Amount Direct(int64_t coef) const override;
    Amount Share(int64_t coef, int a) const override;
    Amount Ground(int64_t coef, int a) const override;

    // The explosion effect is switched off this long after it was shown.
    static constexpr float kEffectTime = 0.9f;

protected:
    void PlayHitSound() override;
    void EndAction(bool onGround) override;
};
