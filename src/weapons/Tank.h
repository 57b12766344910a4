#pragma once

#include "platform/object/SceneInstance.h"
#include "scenes/MainGameRefs.h"

class Animation;
class Animator;
class ParticleSystem;
class Rigidbody2D;

// The player's vehicle: a physics body carrying the gun. After every level it drives right
// until it is close to the grid, parks, and hands touch control back to the gun. It owns the
// exhaust smoke, the lightning of the speed booster and the clip animation the guns play
// their firing clips on.
class Tank : public SceneInstance<Tank> {
public:
    // Parts of its own object (set by its template), gone only with it: plain pointers.
    ParticleSystem* particle_lightning = nullptr;  // set in the template
    ParticleSystem* particle_smoke = nullptr;      // set in the template
    float speed = 0.0f;
    Rigidbody2D* myBody = nullptr;
    bool isMoving = false;
    Animator* animator = nullptr;     // float parameter "Speed"
    Animation* _animation = nullptr;  // clips "FireAnim", "FireAnimUp", "FireAnimDown"
    float moveTime = 0.0f;

    // Parks within the stop distance of the grid's node (17.5 units, squared: 306.25).
    static constexpr float kStopDistanceSquared = MainGameLayout::kTankStopDistance * MainGameLayout::kTankStopDistance;

    virtual void Move(float horizontalInput);
    virtual void StopMove();
    // Leaves the scene (a reset's tank change): its object is destroyed at the end of the frame,
    // and it stops being Tank::instance at once, so a tank created now takes over.
    void Retire();
    virtual void StartMove();
    void StartMoveWithoutSound();
    void ShowEffectLightning();
    void HideEffectLightning();

    void Start() override;
    void Update() override;

private:
    Routine WaitSmokeDone();
    // Frees the body and starts the drive: touches off, exhaust on.
    void ReleaseBody();
};
