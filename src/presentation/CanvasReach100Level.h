#pragma once
#include <functional>
#include <memory>

#include "platform/object/SceneInstance.h"

class Button;
class GameObject;
class Image;
class Text;
struct Sprite;

// The panel that ends a run after its last level: the next tank's picture grows in the middle
// of a dimmed screen with a congratulation, a message and a line saying whether that tank is
// unlocked or still being made, and a restart button that fades in and starts the reset with
// the next tank. It removes itself once the restart has faded it out.
// CanvasReach100Level::instance is the newest panel.
class CanvasReach100Level : public SceneInstance<CanvasReach100Level> {
public:
    // Parts of its own object, gone only with it: plain pointers.
    // A celebration behind the tank (a pulsing sunburst: the interface draws no particles).
    GameObject* particle = nullptr;
    Image* imgTank = nullptr;
    Text* txtCongrat = nullptr;
    Text* txtMsg = nullptr;
    Text* txtMsg2 = nullptr;  // set by InitValue
    Image* imgOverlay = nullptr;
    Button* btnRestart = nullptr;  // not interactable until its fade-in has ended
    // Holds everything but the overlay; scaled down to fit a canvas narrower than kContentWidth.
    GameObject* content = nullptr;

    static constexpr float kFade = 0.3f;
    static constexpr float kShowTankTime = 1.4f;
    static constexpr float kOverlayAlpha = 0.8f;
    static constexpr float kRaysPulseTime = 1.2f;    // the sunburst swells and settles
    static constexpr float kContentWidth = 1000.0f;  // canvas units the content needs across
    static constexpr const char* kUnlockedLine = "解锁新的坦克";
    static constexpr const char* kComingSoonLine = "正在抓紧时间做新坦克";

    // Shows the panel with the next tank's picture; isComingSoon: that tank is not ready yet.
    void InitValue(std::shared_ptr<Sprite> sprite, bool isComingSoon);
    // The restart button's click.
    void ButtonRestart();
    void SetImage(std::shared_ptr<Sprite> sprite);
    void ShowText();
    void HideText();
    void ShowButton();
    void HideButton();
    void ShowImageTank();
    void HideImageTank();
    void HideTank();
    void ShowOverlay();
    void HideOverlay();
    void HidePanel();

    void LateUpdate() override;

private:
    void FadeTexts(float alpha);
    void FadeButton(float alpha, std::function<void()> done);
    // Scales the content to the canvas's width (screens narrower than 16:10 and portrait ones).
    void FitToScreen();
    float fittedWidth_ = 0.0f;
};
