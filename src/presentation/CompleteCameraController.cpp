#include "presentation/CompleteCameraController.h"

#include "flow/GameController.h"
#include "platform/Camera.h"
#include "platform/FogEffect.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/Tweens.h"
#include "platform/World.h"
#include "weapons/Tank.h"

void CompleteCameraController::Start() {
    Camera* camera = Camera::main();
    if (camera && static_cast<float>(Screen::height()) / static_cast<float>(Screen::width()) >= kTallRatio) {
        camera->SetOrthographicSize(kTallOrthoSize);
        Transform& t = camera->transform();
        t.SetPosition(t.position() + glm::vec3(0.0f, kTallRaise, 0.0f));
    }
    if (Tank::instance) SetTank(Tank::instance);
    if (fogPostEffect) fogPostEffect->SetEnabled(false);
}

void CompleteCameraController::LateUpdate() {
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
}

void CompleteCameraController::SlideFog(GameObject& fog) {
    Handle<GameObject> handle = fog.handle();
    Tweens::LocalMoveX(fog, fog.transform().localPosition().x - kFogSlide, kFogDuration).OnComplete([handle] {
        if (GameObject* o = handle.Get()) Destroy(o);
    });
}

void CompleteCameraController::WipeFog(void (CompleteCameraController::*behindFog)(), double delay) {
    CreateFogEffect();
    GameObject* fog = fogEffect.Get();
    if (!fog) return;
    Invoke(behindFog, delay);
    SlideFog(*fog);
}

void CompleteCameraController::FadeInFog() { WipeFog(&CompleteCameraController::ChangeBackground, kChangeBackgroundDelay); }

void CompleteCameraController::FadeInFogToChangeTank() { WipeFog(&CompleteCameraController::ResetGame, kResetGameDelay); }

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
        .OnComplete([handle] {
            if (GameObject* o = handle.Get()) Destroy(o);
        });
}

Routine CompleteCameraController::FadeOutFogChangeTank() {
    if (!fogPostEffect) co_return;
    fogPostEffect->SetDensity(5.0f);
    while (fogPostEffect && fogPostEffect->Density() >= 0.0f) {
        fogPostEffect->SetDensity(fogPostEffect->Density() - 5.0f * Time::deltaTime());
        co_await Wait(Time::deltaTime());
    }
}
