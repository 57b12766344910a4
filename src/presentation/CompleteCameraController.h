#pragma once

#include <glm/glm.hpp>

#include "platform/Handle.h"
#include "platform/SceneInstance.h"

class FogEffect;
class GameObject;
class Tank;
class Template;
class Transform;

// On the main camera: keeps a fixed offset to the tank, adapts the view to tall screens once,
// and plays the fog wipe behind which the background changes or the run is reset.
class CompleteCameraController : public SceneInstance<CompleteCameraController> {
public:
    Handle<Tank> tank;
    const Template* template_fog = nullptr;       // set in the scene
    Transform* startEffectFogPos = nullptr;       // set in the scene
    FogEffect* fogPostEffect = nullptr;           // set in the scene (the camera's full-screen fog)
    Handle<GameObject> fogEffect;                 // the wipe in progress, if any
    glm::vec3 offset{0.0f};
    bool isFollowTank = false;

    // The tall-screen rule: at height / width >= kTallRatio the view grows to kTallOrthoSize
    // and the camera moves up by kTallRaise.
    static constexpr float kTallRatio = 0.7f;
    static constexpr float kTallOrthoSize = 12.0f;
    static constexpr float kTallRaise = 2.0f;
    static constexpr float kFogSlide = 277.2f;
    static constexpr float kFogDuration = 5.0f;
    static constexpr double kChangeBackgroundDelay = 1.875;
    static constexpr double kResetGameDelay = 1.5;

    void SetTank(Tank* newTank);
    void FadeInFog();
    void FadeInFogToChangeTank();
    void ChangeBackground();
    void ResetGame();
    void FadeOutFog();
    Routine FadeOutFogChangeTank();

    void Start() override;
    void LateUpdate() override;

private:
    void CreateFogEffect();
    void SlideFog(GameObject& fog);
    // A new wipe, with behindFog called `delay` seconds in (when the fog covers the view).
    void WipeFog(void (CompleteCameraController::*behindFog)(), double delay);
};
