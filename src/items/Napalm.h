#pragma once
#include <glm/glm.hpp>

#include "items/SplashProjectile.h"

// A shell of item 4's barrage: radius 2, pays coins equal to its damage on a block, and
// throws two burning fires to the right when it bursts on one.
class Napalm : public SplashProjectile {
public:
    float Radius() const override { return 2.0f; }
    Amount Direct(int64_t coef) const override;
    Amount Share(int64_t coef, int a) const override;
    Amount Ground(int64_t coef, int a) const override;

    static constexpr int kFires = 2;

    // Throws a fire object at a point 2 to 10 units to its right at the grid's height.
    void DropFire(GameObject* obj);
    static glm::vec3 CalculateVelocity(glm::vec3 target, glm::vec3 origin, float time);

protected:
    void PlayHitSound() override;
    void EndAction(bool onGround) override;
};
