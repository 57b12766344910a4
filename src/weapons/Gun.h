#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "core/GameTypes.h"
#include "platform/object/Handle.h"
#include "platform/object/SceneInstance.h"

class Enemy;
class GameObject;
class Transform;

// Base of the tank's main gun. It owns the three gun statistics (saved through GameData), the
// touch input (a held or tapped point in the firing zone redirects the shots for 0.4 s), the
// automatic fire at the grid's chosen block, and the firing cadence. The actual shot is left to
// the concrete gun (ClassicGun, GreenGun) through the four overridable operations.
class Gun : public SceneInstance<Gun> {
public:
    // Cadence state. Only Searching, Aiming, Firing and Waiting are ever entered; the others are
    // kept so the numbering stays the one the rest of the game knows.
    enum class State : int32_t {
        Searching = 0,
        Aiming = 1,
        AimingForTouch = 2,
        Firing = 3,
        Clicking = 4,
        Waiting = 5,
        WaitingForNextTouch = 6,
    };

    // No touch is pending while _touchPos.x equals this (compared exactly).
    static constexpr float kNoTouch = -100.0f;

    // A part of the gun's own object, gone only with it.
    Transform* muzzle = nullptr;  // muzzle point; flashes are attached here (set by the template)
    int64_t power = 0;            // damage of one bullet
    int64_t bulletSpeed = 0;      // horizontal bullet speed, world units per second, before boosters
    double reloadSpeed = 0.0;     // shots per second, before boosters
    State state = State::Searching;
    Handle<Enemy> curTarget;                  // the block of the last search; only used in the frame it was chosen
    float cooldownTime = 0.0f;                // game time at which the reload wait ends
    glm::vec2 _touchPos{kNoTouch, kNoTouch};  // pending touch point in world units
    float waitAfterClick = 0.0f;              // seconds since the last touch in the zone
    float timeToWaitAfterClick = 0.4f;        // how long a touch point stays pending
    bool isWaiting = true;                    // a touch point is pending
    float timePerPanning = 0.2f;              // countdown between two markers of a held finger

    // --- Statistics -----------------------------------------------------------------------
    int64_t Power() const { return power; }
    void SetPower(int64_t v) { power = v; }
    int64_t BulletSpeed() const { return bulletSpeed; }
    void SetBulletSpeed(int64_t v) { bulletSpeed = v; }
    double ReloadSpeed() const { return reloadSpeed; }
    void SetReloadSpeed(double v) { reloadSpeed = v; }

    void AddPower(int64_t value) { power += value; }
    void AddBulletSpeed(int64_t value) { bulletSpeed += value; }
    void AddReloadSpeed(double value) { reloadSpeed += value; }
    void UpdatePower(int64_t value) { power = value; }
    void UpdateBulletSpeed(int64_t value) { bulletSpeed = value; }
    void UpdateReloadSpeed(double value) { reloadSpeed = value; }
    // A bought upgrade: reload speed as is, power and bullet speed truncated toward zero.
    void UpdateStat(double value, UpgradeType type);

    void LoadStats();
    void SaveStats();
    void ResetStats(int32_t numOfTimeReset);

    // Drops the touch window (the pending point itself is kept).
    void ClearAllTouch();

    // --- Overridable shot ------------------------------------------------------------------
    virtual void Fire(glm::vec2 touchPos);
    virtual void FirePerRate(glm::vec3 target);
    virtual void FirePerRateWhenTap(glm::vec2 touchPos);
    virtual void PlayFireAnimation();

    // --- The arc and the shells, shared by both concrete guns --------------------------------
    // Launch velocity of the arc from origin through target with the given horizontal speed, in
    // the units the shells integrate; gravity and timeScale are written (1 and 1 first). The zero
    // vector when the target is at the origin's x.
    static glm::vec3 _CalculateVeloc(glm::vec3 origin, glm::vec3 target, float speed, float& gravity, float& timeScale);
    // Spawns one bullet at its pooled size.
    void DrawBullet(glm::vec3 pos, glm::vec3 velocity, float gravity, float timeScale, bool isMainBullet,
                    bool isVisible);
    // Spawns one bullet at 0.7 of full size.
    void _DrawBullet(glm::vec3 pos, glm::vec3 velocity, float gravity, float timeScale, bool isMainBullet,
                     bool isVisible);

    // --- Queries ---------------------------------------------------------------------------
    // World point in the firing zone: right of the gun + 7, not more than 2 below the tank,
    // and under the top bar (1 below the diamond counter).
    bool IsInFiringZone(glm::vec2 p) const;

    // Level of the reload-speed upgrade, which decides the bullets per shot: the upgrade
    // panel's reload-speed button; 1 without a panel.
    static int32_t GetReloadSpeedLevel();

    Gun() { flashes_.reserve(8); }

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    // Fire at T (a touch point): the tap mode of the cadence.
    void FireTapMode(glm::vec2 T);
    // Fire at the grid's chosen block, a quarter cell below its centre.
    void FireAutomaticMode();
    // Shows one touch marker from its pool at p.
    void ShowTouchMarker(glm::vec2 p);

    // --- Shared by the concrete guns ---------------------------------------------------------
    // The horizontal speed of a shot's arc: bulletSpeed x the speed booster's factor, multiplied
    // in 64 bits and then taken to a float.
    float ShotSpeed() const;
    // Takes a shell from the current shell pool and starts it on its arc at pos: hidden in the
    // barrel (no trail, transparent), at 0.7 scale when `small` (else the scale it has), with
    // the time scale handed over times 0.9.
    static void SpawnShell(glm::vec3 pos, glm::vec3 velocity, float gravity, float timeScale, bool isMainBullet,
                           bool isVisible, bool small);
    // Shows a muzzle flash from its pool on `node` at depth -9, turned like `turnWith`, for
    // `seconds`. The flash stays a child of its pool and follows the node while it lasts, so it
    // never goes down with the tank.
    void ShowMuzzleFlash(const Transform* node, const Transform* turnWith, float seconds);
    // Switches off the flashes whose time is up (all of them when `all`); moves the others along.
    void UpdateMuzzleFlashes(bool all);

private:
    struct ShownFlash {
        Handle<GameObject> flash;
        const Transform* node;  // the gun's own muzzle nodes, gone only with it
        const Transform* turnWith;
        double until;
    };
    std::vector<ShownFlash> flashes_;  // reserved once; a shot allocates nothing
};
