#pragma once

#include <glm/glm.hpp>

#include "platform/object/Handle.h"
#include "platform/object/SceneInstance.h"

class FogEffect;
class GameObject;
class Tank;
class Template;
class Transform;

// On the main camera: keeps a fixed offset to the tank, fits the view to the screen's shape
// (at start and whenever the screen changes size), and plays the fog wipe behind which the
// background changes or the run is reset.
class CompleteCameraController : public SceneInstance<CompleteCameraController> {
public:
    Handle<Tank> tank;
    const Template* template_fog = nullptr;  // set in the scene (templates outlive scenes)
    Transform* startEffectFogPos = nullptr;  // set in the scene: a node of the camera's, gone only with it
    Handle<FogEffect> fogPostEffect;         // set in the scene (the camera's full-screen fog)
    Handle<GameObject> fogEffect;            // the wipe in progress, if any
    glm::vec3 offset{0.0f};
    bool isFollowTank = false;

    // What every screen shape must show, set in the scene. playFieldLeft / playFieldRight are
    // x offsets from the tank: from behind the tank to past the widest grid the tank parks at.
    // groundTopY is the world height of the ground line, groundDepth the most ground a grown view
    // may show under it (its art ends there). playFieldRight <= playFieldLeft means: nothing to
    // fit (the tall-screen rule alone).
    float playFieldLeft = 0.0f;
    float playFieldRight = 0.0f;
    // On a portrait screen the whole field would be a strip: the view fits these instead (the
    // widest grid once the tank has parked, with room for the item bar on its left and a margin
    // on its right), centred on them, so the tank stands left of the view. gridFieldRight <=
    // gridFieldLeft means: the whole field on every screen.
    float gridFieldLeft = 0.0f;
    float gridFieldRight = 0.0f;
    float groundTopY = 0.0f;
    float groundDepth = 0.0f;

    // The view for one screen shape: half its height, and how far the camera stands above the
    // place the scene gave it.
    struct ViewShape {
        float orthographicSize;
        float raise;
    };
    // The tall-screen rule (height / width >= kTallRatio: size kTallOrthoSize, kTallRaise
    // higher; otherwise the scene's size), grown where that view is too narrow for the play
    // field: then the view is just wide enough (fieldHalfWidth each side of the camera) and
    // the ground line keeps the share of the view's height the rule gives it, down to at most
    // groundDepth of ground (<= 0: no limit). groundBelowCamera is the scene camera's height
    // above the ground line.
    static ViewShape ShapeFor(int screenWidth, int screenHeight, float sceneOrthoSize, float fieldHalfWidth,
                              float groundBelowCamera, float groundDepth);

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
    // Has the fog's picture made ahead of a wipe that is about to come (a wipe itself asks for it
    // too, but its fog is in view from its second frame).
    void PrepareFog();
    // Destroys a fog whose wipe is over; the last one lets its picture go.
    static void EndFog(Handle<GameObject> fog);
    Routine FadeOutFogChangeTank();

    void Start() override;
    void LateUpdate() override;

private:
    // Fits the view to the screen when its size differs from the one last fitted.
    void ApplyScreenShape();
    void CreateFogEffect();
    // The wipe's fog as tall as the view, at least its own height: a window made portrait
    // during a wipe must not show the tank being swapped under it.
    void FitFogToView();
    void SlideFog(GameObject& fog);
    // A new wipe, with behindFog called `delay` seconds in (when the fog covers the view).
    void WipeFog(void (CompleteCameraController::*behindFog)(), double delay);

    ViewShape shape_{0.0f, 0.0f};           // applied now
    float shiftX_ = 0.0f;  // how far right of the scene's offset the camera stands (portrait)
    float sceneOrthoSize_ = 0.0f;           // the camera's size before any fitting (0: not seen yet)
    float sceneCameraY_ = 0.0f;             // and its height
    int shapeWidth_ = 0, shapeHeight_ = 0;  // the screen size the shape was fitted to
    float fogScaleY_ = 1.0f;                // the wipe's fog's own height scale, from its template
};
