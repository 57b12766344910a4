#include "presentation/CompleteCameraController.h"

#include <algorithm>
#include <string>

#include "flow/GameController.h"
#include "platform/render/Camera.h"
#include "platform/render/FogEffect.h"
#include "platform/render/RendererModule.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/object/GameObject.h"
#include "platform/frame/Screen.h"
#include "platform/object/Template.h"
#include "platform/frame/Time.h"
#include "platform/object/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/object/World.h"
#include "weapons/Tank.h"

CompleteCameraController::ViewShape CompleteCameraController::ShapeFor(int screenWidth, int screenHeight,
                                                                       float sceneOrthoSize, float fieldHalfWidth,
                                                                       float groundBelowCamera, float groundDepth) {
    const float w = static_cast<float>(std::max(1, screenWidth));
    const float h = static_cast<float>(std::max(1, screenHeight));
    const bool tall = h / w >= kTallRatio;
    const ViewShape rule{tall ? kTallOrthoSize : sceneOrthoSize, tall ? kTallRaise : 0.0f};
    const float needed = fieldHalfWidth * h / w;
    if (!(needed > rule.orthographicSize)) return rule;
    // Too narrow for the play field: grow the view until the field fits across it. The share of
    // the view under the ground line stays what the rule gives it, so a taller view shows more
    // ground and more sky alike, but never deeper than the ground art goes.
    const float ground = -groundBelowCamera;  // the ground line, from the scene's camera height
    const float bottom = rule.raise - rule.orthographicSize;
    const float share = (ground - bottom) / (2.0f * rule.orthographicSize);
    float below = 2.0f * share * needed;
    if (groundDepth > 0.0f) below = std::min(below, groundDepth);
    return {needed, ground - below + needed};
}

void CompleteCameraController::ApplyScreenShape() {
    const int w = Screen::width(), h = Screen::height();
    if (w == shapeWidth_ && h == shapeHeight_) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    if (sceneOrthoSize_ <= 0.0f) {
        // The first fit: what the scene gave the camera is what the rule starts from.
        sceneOrthoSize_ = camera->orthographicSize();
        sceneCameraY_ = camera->transform().position().y;
        shape_ = {sceneOrthoSize_, 0.0f};
    }
    shapeWidth_ = w;
    shapeHeight_ = h;
    // The field is measured from the tank the camera follows (or, before it has one, from the
    // tank of the scene); without a tank there is nothing to fit but the rule.
    float halfWidth = 0.0f;
    float shift = 0.0f;
    if (playFieldRight > playFieldLeft) {
        const Tank* t = isFollowTank ? tank.Get() : Tank::instance;
        if (t) {
            const float fromTank =
                (isFollowTank ? offset.x : transform().position().x - t->transform().position().x) - shiftX_;
            if (h > w && gridFieldRight > gridFieldLeft) {
                halfWidth = 0.5f * (gridFieldRight - gridFieldLeft);
                shift = 0.5f * (gridFieldLeft + gridFieldRight) - fromTank;
            } else {
                halfWidth = std::max(fromTank - playFieldLeft, playFieldRight - fromTank);
            }
        }
    }
    const ViewShape next = ShapeFor(w, h, sceneOrthoSize_, halfWidth, sceneCameraY_ - groundTopY, groundDepth);
    const glm::vec3 move(shift - shiftX_, next.raise - shape_.raise, 0.0f);
    camera->SetOrthographicSize(next.orthographicSize);
    Transform& t = camera->transform();
    t.SetPosition(t.position() + move);
    offset += move;
    shape_ = next;
    shiftX_ = shift;
}

void CompleteCameraController::Start() {
    ApplyScreenShape();
    if (Tank::instance) SetTank(Tank::instance);
    if (fogPostEffect) fogPostEffect->SetEnabled(false);
}

void CompleteCameraController::LateUpdate() {
    // The tall-screen rule holds for the screen as it is now: a resized window is fitted again.
    ApplyScreenShape();
    FitFogToView();
    if (!isFollowTank) return;
    if (Tank* t = tank.Get()) transform().SetPosition(t->transform().position() + offset);
}

void CompleteCameraController::SetTank(Tank* newTank) {
    tank = newTank;
    if (newTank) offset = transform().position() - newTank->transform().position();
    isFollowTank = true;
}

void CompleteCameraController::CreateFogEffect() {
    const glm::vec3 start = startEffectFogPos ? startEffectFogPos->position() : transform().position();
    fogEffect = Instantiate(template_fog, &transform(), glm::vec3(start.x, start.y, 0.0f), glm::vec3(0.0f));
    GameObject* fog = fogEffect.Get();
    if (!fog) return;
    fogScaleY_ = fog->transform().localScale().y;
    FitFogToView();
    // The fog's picture is five screens wide and held only for wipes: asked for here unless
    // PrepareFog had it made ahead (this fog is in view from the wipe's second frame, whose draw
    // waits for it), let go when the wipe is over.
    if (auto* art = fog->GetComponent<SpriteRenderer>()) art->PrepareAhead();
}

void CompleteCameraController::PrepareFog() {
    // A fog made and dropped at once, never drawn, asks for the picture at the size a wipe
    // draws it. Nothing to make headless.
    RendererModule* m = RendererModule::Find();
    if (!m || !m->Prepares()) return;
    const Handle<GameObject> wipe = fogEffect;
    CreateFogEffect();
    if (GameObject* probe = fogEffect.Get(); probe && probe != wipe.Get()) {
        probe->SetActive(false);
        Destroy(probe);
    }
    fogEffect = wipe;
}

void CompleteCameraController::EndFog(Handle<GameObject> handle) {
    GameObject* fog = handle.Get();
    if (!fog) return;
    const SpriteRenderer* art = fog->GetComponent<SpriteRenderer>();
    const std::string file = art && art->sprite() ? art->sprite()->file.native() : std::string();
    // A wipe begun meanwhile (the newest fog is another) still draws the same picture.
    const bool last = !instance || instance->fogEffect.Get() == fog || !instance->fogEffect.Get();
    Destroy(fog);
    RendererModule* m = RendererModule::Find();
    TextureCache* cache = m ? m->textures() : nullptr;
    if (!last || !cache || file.empty() || !cache->Holds(file)) return;
    cache->Release(file);
    TextureCache::ReturnFreedMemory();
}

void CompleteCameraController::FitFogToView() {
    // The fog is made to cover a tall screen's view; a view grown taller still gets a taller fog.
    GameObject* fog = fogEffect.Get();
    const Camera* camera = Camera::main();
    if (!fog || !camera) return;
    glm::vec3 scale = fog->transform().localScale();
    scale.y = fogScaleY_ * std::max(1.0f, camera->orthographicSize() / kTallOrthoSize);
    if (scale.y != fog->transform().localScale().y) fog->transform().SetLocalScale(scale);
}

void CompleteCameraController::SlideFog(GameObject& fog) {
    Handle<GameObject> handle = fog.handle();
    Tweens::LocalMoveX(fog, fog.transform().localPosition().x - kFogSlide, kFogDuration).OnComplete([handle] {
        EndFog(handle);
    });
}

void CompleteCameraController::WipeFog(void (CompleteCameraController::*behindFog)(), double delay) {
    CreateFogEffect();
    GameObject* fog = fogEffect.Get();
    if (!fog) return;
    Invoke(behindFog, delay);
    SlideFog(*fog);
}

void CompleteCameraController::FadeInFog() {
    WipeFog(&CompleteCameraController::ChangeBackground, kChangeBackgroundDelay);
}

void CompleteCameraController::FadeInFogToChangeTank() {
    WipeFog(&CompleteCameraController::ResetGame, kResetGameDelay);
}

void CompleteCameraController::ChangeBackground() {
    if (GameController::instance) GameController::instance->ChangeBackground();
}

void CompleteCameraController::ResetGame() {
    if (GameController::instance) GameController::instance->ResetGame();
    ChangeBackground();
}

void CompleteCameraController::FadeOutFog() {
    GameObject* fog = fogEffect.Get();
    if (!fog) return;
    Handle<GameObject> handle = fog->handle();
    Tweens::LocalMoveX(*fog, fog->transform().localPosition().x - kFogSlide / 2.0f, 3.0f)
        .SetDelay(0.5f)
        .OnStart([] {
            if (GameController::instance) GameController::instance->ChangeBackground();
        })
        .OnComplete([handle] { EndFog(handle); });
}

Routine CompleteCameraController::FadeOutFogChangeTank() {
    if (!fogPostEffect) co_return;
    fogPostEffect->SetDensity(5.0f);
    while (fogPostEffect && fogPostEffect->Density() >= 0.0f) {
        fogPostEffect->SetDensity(fogPostEffect->Density() - 5.0f * Time::deltaTime());
        co_await Wait(Time::deltaTime());
    }
}
