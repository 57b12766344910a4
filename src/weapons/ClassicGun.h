#pragma once
#include <glm/glm.hpp>

#include "weapons/Gun.h"

// The first tank's gun: every shot is lobbed on a solved ballistic arc, one bullet below level
// 70 of the reload-speed upgrade, two visible bullets and an invisible main one from 70, three
// from 140, with a muzzle flash and the tank's "FireAnim" clip.
class ClassicGun : public Gun {
public:
    void Fire(glm::vec2 touchPos) override;
    void FirePerRate(glm::vec3 target) override;
    void FirePerRateWhenTap(glm::vec2 touchPos) override;

    // Spawns one bullet at its pooled size.
    void DrawBullet(glm::vec3 pos, glm::vec3 velocity, float gravity, float timeScale, bool isMainBullet,
                    bool isVisible);
    // Spawns one bullet at 0.7 of full size.
    void _DrawBullet(glm::vec3 pos, glm::vec3 velocity, float gravity, float timeScale, bool isMainBullet,
                     bool isVisible);

    // Launch velocity of the arc from origin through target with the given horizontal speed, in
    // the units the shells integrate; gravity and timeScale are written (1 and 1 first). The zero
    // vector when the target is at the origin's x.
    static glm::vec3 _CalculateVeloc(glm::vec3 origin, glm::vec3 target, float speed, float& gravity,
                                     float& timeScale);

    // Seconds a muzzle flash stays on.
    static constexpr float kMuzzleFlashTime = 0.1f;

private:
    void ShotBulletParabol(glm::vec2 curTargetPos);
};
