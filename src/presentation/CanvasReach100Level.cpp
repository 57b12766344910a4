#include "presentation/CanvasReach100Level.h"

#include "flow/GameController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/object/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/object/World.h"
#include "presentation/CompleteCameraController.h"
#include "presentation/SoundController.h"

void CanvasReach100Level::InitValue(std::shared_ptr<Sprite> sprite, bool isComingSoon) {
    FitToScreen();
    // The sunburst behind the tank swells and settles while the panel is up.
    if (particle) Tweens::Scale(*particle, 1.08f, kRaysPulseTime).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    SetImage(std::move(sprite));
    ShowImageTank();
    ShowText();
    ShowButton();
    if (imgOverlay) Tweens::Fade(*imgOverlay, kOverlayAlpha, kFade);
    if (txtMsg2) txtMsg2->SetText(isComingSoon ? kComingSoonLine : kUnlockedLine);
    // The restart wipes the fog over the view: its picture is made while the panel is up.
    if (CompleteCameraController::instance) CompleteCameraController::instance->PrepareFog();
}

void CanvasReach100Level::ButtonRestart() {
    if (SoundController::instance) SoundController::instance->PlaySoundButtonDefault();
    if (GameController::instance) GameController::instance->StartReset();
    HidePanel();
}

void CanvasReach100Level::SetImage(std::shared_ptr<Sprite> sprite) {
    if (imgTank) imgTank->SetSprite(std::move(sprite));
}

void CanvasReach100Level::FadeTexts(float alpha) {
    for (Text* text : {txtCongrat, txtMsg, txtMsg2})
        if (text) Tweens::Fade(*text, alpha, kFade);
}

void CanvasReach100Level::ShowText() { FadeTexts(1.0f); }
void CanvasReach100Level::HideText() { FadeTexts(0.0f); }

// Fades the button's image, and its label with it; `done` runs when the image's fade ends.
void CanvasReach100Level::FadeButton(float alpha, std::function<void()> done) {
    if (!btnRestart) return;
    if (Text* label = btnRestart->GetComponentInChildren<Text>()) Tweens::Fade(*label, alpha, kFade);
    Image* image = btnRestart->GetComponent<Image>();
    // With no image there is no fade whose end could run the callback, so it runs at once;
    // otherwise ShowButton would leave the button unpressable.
    if (!image) {
        if (done) done();
        return;
    }
    Tween fade = Tweens::Fade(*image, alpha, kFade);
    if (done) fade.OnComplete(std::move(done));
}

void CanvasReach100Level::ShowButton() {
    // Pressable once it is fully there. The fade's target is the button's own object, so the
    // callback never outlives it.
    Button* button = btnRestart;
    // A null button is harmless here: FadeButton returns before the callback could run.
    FadeButton(1.0f, [button] { button->SetInteractable(true); });
}

void CanvasReach100Level::HideButton() {
    if (!btnRestart) return;
    // Turned off before the fade starts, so a second click during those 0.3 seconds does not start
    // another reset.
    btnRestart->SetInteractable(false);
    FadeButton(0.0f, nullptr);
}

void CanvasReach100Level::ShowImageTank() {
    if (imgTank) Tweens::Scale(imgTank->gameObject(), 1.0f, kShowTankTime);
}

void CanvasReach100Level::HideImageTank() {
    GameObject* panel = &gameObject();
    // Without a picture no fade can trigger the removal, so the panel is destroyed directly.
    if (!imgTank) {
        Destroy(panel);
        return;
    }
    Tweens::Fade(*imgTank, 0.0f, kFade).OnComplete([panel] { Destroy(panel); });
}

void CanvasReach100Level::HideTank() {
    if (particle) particle->SetActive(false);
    HideImageTank();
}

void CanvasReach100Level::ShowOverlay() {
    if (imgOverlay) Tweens::Fade(*imgOverlay, kOverlayAlpha, kFade);
}

void CanvasReach100Level::HideOverlay() {
    if (imgOverlay) Tweens::Fade(*imgOverlay, 0.0f, kFade);
}

void CanvasReach100Level::HidePanel() {
    HideText();
    HideTank();
    HideButton();
    HideOverlay();
}

void CanvasReach100Level::FitToScreen() {
    const Canvas* canvas = GetComponent<Canvas>();
    if (!content || !canvas) return;
    const float width = canvas->size().x;
    // This is reached on every LateUpdate, so an unchanged width ends it here; fittedWidth_ starts
    // at 0, which lets the first real width through.
    if (width == fittedWidth_) return;
    fittedWidth_ = width;
    // A canvas 800 units wide gives 0.8, so the 1000 units of content span exactly 800; from 1000
    // up the scale stays 1 and the content is not enlarged.
    const float scale = width < kContentWidth ? width / kContentWidth : 1.0f;
    content->transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

void CanvasReach100Level::LateUpdate() { FitToScreen(); }
