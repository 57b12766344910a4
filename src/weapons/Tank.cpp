#include "weapons/Tank.h"

#include <glm/gtx/norm.hpp>

#include "flow/GameController.h"
#include "grid/DynamicGrid.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/frame/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/frame/Time.h"
#include "platform/object/World.h"
#include "platform/tween/Tweens.h"
#include "presentation/SoundController.h"
#include "weapons/Gun.h"

namespace {
constexpr float kDriveSpeed = 6.0f;
// The barrel rests at this angle while the tank drives.
constexpr float kDrivingGunAngle = 10.0f;
constexpr float kGunTurnTime = 0.3f;
}  // namespace

void Tank::Start() {
    // Fetched before StartMove, because ReleaseBody lifts the body's constraints through this
    // pointer and skips a null one.
    myBody = GetComponent<Rigidbody2D>();
    StartMove();
    animator = GetComponent<Animator>();
    _animation = GetComponent<Animation>();
}

void Tank::Update() {
    // The body never tilts.
    if (transform().eulerAngles() != glm::vec3(0.0f)) transform().SetEulerAngles(glm::vec3(0.0f));
    if (!isMoving) return;
    speed = kDriveSpeed;
    moveTime += Time::deltaTime();
    Move(1.0f);
    if (!DynamicGrid::instance) return;
    const glm::vec3 d = transform().position() - DynamicGrid::instance->transform().position();
    // The difference has three dimensions, so height counts too: 17 units across and 4 up give 289
    // + 16 = 305 and the tank parks, while 17 and 5 give 314 and it drives on.
    if (glm::length2(d) <= kStopDistanceSquared) {
        moveTime = 0.0f;
        StopMove();
        // Comes after StopMove, which clears isDisableTouch; in the other order it would overwrite
        // a block set by the bonus.
        if (GameController::instance && GameController::instance->isBonus) GameController::instance->StartBonus();
    }
}

void Tank::Move(float horizontalInput) {
    if (horizontalInput > 0.0f && animator) animator->SetFloat("Speed", horizontalInput);
    // Only the horizontal speed is replaced, so a fall in progress goes on undisturbed.
    if (myBody) myBody->SetVelocity(glm::vec2(speed * horizontalInput, myBody->velocity().y));
}

void Tank::ReleaseBody() {
    if (myBody) myBody->SetConstraints(RigidbodyConstraints2D::None);
    if (GameController::instance) GameController::instance->isDisableTouch = true;
    if (particle_smoke) {
        particle_smoke->gameObject().SetActive(true);
        particle_smoke->Play();
    }
    isMoving = true;
}

void Tank::StartMove() {
    if (Gun::instance)
        Tweens::Rotate(Gun::instance->gameObject(), glm::vec3(0.0f, 0.0f, kDrivingGunAngle), kGunTurnTime,
                       RotateMode::Fast);
    if (SoundController::instance) SoundController::instance->PlaySoundTankRunning();
    ReleaseBody();
}

// Besides the sound, this leaves out the gun's turn to its driving angle.
void Tank::StartMoveWithoutSound() { ReleaseBody(); }

void Tank::StopMove() {
    isMoving = false;
    if (particle_smoke) {
        particle_smoke->Stop();
        StartCoroutine(WaitSmokeDone(), "WaitSmokeDone");
    }
    if (animator) animator->SetFloat("Speed", 0.0f);
    if (myBody) {
        myBody->SetVelocity(glm::vec2(0.0f));
        // Keeps the parked tank from being pushed sideways; ReleaseBody must lift this before the
        // next drive.
        myBody->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
    }
    if (SoundController::instance) SoundController::instance->StopSoundTankRunning();
    if (GameController::instance) GameController::instance->isDisableTouch = false;
}

Routine Tank::WaitSmokeDone() {
    // The exhaust stays on until its last puff has faded.
    while (particle_smoke && particle_smoke->particleCount() > 0) co_await NextFrame();
    // A new drive may have begun while the smoke faded, and hiding the exhaust then would cut off
    // the one ReleaseBody has just switched on.
    if (particle_smoke && !isMoving) particle_smoke->gameObject().SetActive(false);
}

void Tank::ShowEffectLightning() {
    Log::Debug("ShowEffectLightning");
    if (SoundController::instance) SoundController::instance->PlaySoundSpeedBoosterUsing();
    if (particle_lightning) particle_lightning->gameObject().SetActive(true);
}

void Tank::HideEffectLightning() {
    if (SoundController::instance) SoundController::instance->StopInvokeSoundUsingSpeedBooster();
    if (particle_lightning) particle_lightning->gameObject().SetActive(false);
}

void Tank::Retire() {
    ReleaseInstance();
    Destroy(&gameObject());
}
