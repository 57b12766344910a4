#pragma once
#include <glm/glm.hpp>

#include "weapons/Gun.h"

// The first tank's gun: every shot is lobbed on a solved ballistic arc, one bullet below level
// 70 of the reload-speed upgrade, two visible bullets and an invisible main one from 70, three
// from 140, with a muzzle flash and the tank's "FireAnim" clip. The arc and the shells are
// Gun's (_CalculateVeloc, DrawBullet, _DrawBullet), shared with the second tank's gun.
class ClassicGun : public Gun {
public:
    void Fire(glm::vec2 touchPos) override;
    void FirePerRate(glm::vec3 target) override;
    void FirePerRateWhenTap(glm::vec2 touchPos) override;

    // Seconds a muzzle flash stays on.
    static constexpr float kMuzzleFlashTime = 0.1f;

private:
    void ShotBulletParabol(glm::vec2 curTargetPos);
};
