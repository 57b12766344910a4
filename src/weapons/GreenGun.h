#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/object/Routine.h"
#include "weapons/Gun.h"

class GameObject;
class Transform;

// The second tank's gun: two barrels, one above the other. Every shot is a short routine: a
// volley from the upper barrel, then 0.08 s later one from the lower barrel, each with its own
// muzzle flash. Two bullets per shot below level 100 of the reload-speed upgrade, four from
// there on. The arc, the shells and their hits are the classic gun's (Gun's _CalculateVeloc,
// DrawBullet and _DrawBullet).
class GreenGun : public Gun {
public:
    int32_t fireState = 0;           // which firing clip PlayFireAnimation plays next
    // Parts of its own object (set by its template), gone only with it: plain pointers.
    GameObject* barrelUp = nullptr;  // set by the template
    GameObject* barrelDown = nullptr;
    Transform* muzzlePosUp = nullptr;  // flashes are shown here
    Transform* muzzlePosDown = nullptr;
    Transform* startPosUp = nullptr;  // the barrels' ends inside the turret (set by the template)
    Transform* startPosDown = nullptr;

    void Fire(glm::vec2 touchPos) override;
    void FirePerRate(glm::vec3 target) override;
    void FirePerRateWhenTap(glm::vec2 touchPos) override;
    // Alternates the tank's "FireAnimUp" and "FireAnimDown" clips (no shot plays it).
    void PlayFireAnimation() override;

    // The volley's timing: the clip starts, the upper barrel fires kFirstVolleyDelay later and
    // the lower one kSecondVolleyDelay after that.
    static constexpr double kFirstVolleyDelay = 0.05;
    static constexpr double kSecondVolleyDelay = 0.08;
    // Seconds a muzzle flash stays on.
    static constexpr float kMuzzleFlashTime = 0.05f;

private:
    void ShotBulletParabol(glm::vec2 T);
    // The two routines of a shot, from the gun's position P when the shot began.
    Routine TwoBulletVolley(glm::vec3 P, glm::vec3 v, float g, float d, float s);
    Routine FourBulletVolley(glm::vec3 P, glm::vec3 v, float g, float d, float s);
    // Stops the tank's clip and plays "FireAnimUp", as each volley begins.
    static void PlayVolleyClip();
    // One flash at `node`, turned like it.
    void DrawMuzzle(glm::vec3 pos, const Transform* node);
};
