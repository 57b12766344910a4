#pragma once

#include <cstdint>

#include "core/GameTypes.h"
#include "platform/object/Component.h"

class Button;
class Image;
class Text;

// One booster button beside the upgrade panel. A timed booster (speed, cooldown, revenue) runs
// for its usage time once bought: the button is dimmed and shows the time left, the game
// controller's factor for it is doubled, and the time left is saved at every save point, so
// time spent in the background or with the app closed does not count.
class ButtonBooster : public Component {
public:
    ~ButtonBooster() override = default;

    // Scene references.
    // Parts of its own object (its children, set in the scene), gone only with it: plain pointers.
    Button* btnBooster = nullptr;
    Text* txtUsageTime = nullptr;     // the booster's amount ("1 分钟", "2 小时")
    Text* txtCooldownTime = nullptr;  // time left while running
    Text* txtDiamond = nullptr;       // diamond price label (set in the scene)
    Image* imgDiamond = nullptr;
    BoosterType boosterType = BoosterType::None;
    Image* imgOverlay = nullptr;  // darkens the button

    double usageTime = 60.0;  // seconds a timed booster runs
    double timewarp = 3.0;    // hours shown on the time-warp button
    double timeRemaining = 0.0;
    bool isBoosterUsed = false;

    bool IsBoosterUsed() const { return isBoosterUsed; }
    void SetIsBoosterUsed(bool value);  // also applies the factor

    void SetBoosterValue(double value);
    void UpdateTextBoosterValue(double value);
    double GetBoosterValue() const;
    void StartBooster();
    void ResumeBooster();
    void StopBooster() {}
    void SetButtonActive(bool active);
    void ShowEffect();
    virtual void LoadBoosterData();
    double GetRemainingTime();
    void SaveRemainingTime();
    void UpdateText();
    void ClearKey();
    void SetFactor(bool used);
    void ButtonBoosterPressed();
    void ResetBooster();
    void UpdateButtonInteration() {}
    // Pointer handlers: the overlay shows while pressed; a click on a disabled button buzzes.
    void Hover();
    void Release();
    void Click();

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    bool IsTimed() const;
    // Runs the booster with that many seconds left: the factor doubled, the button dimmed and
    // counting down (running first, so the dimmed button shows the time left, not the amount).
    void RunFor(double seconds);
    int32_t shownSeconds_ = -1;  // the whole seconds on the countdown label
};
