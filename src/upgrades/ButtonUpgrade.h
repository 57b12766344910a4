#pragma once

#include <string_view>

#include "core/GameTypes.h"
#include "core/UpgradeData.h"
#include "platform/object/Component.h"

class Button;
class GameController;
class Image;
class Text;

// One upgrade of the bottom strip (power, reload speed or offline earnings): its level, value
// and price, the texts that show them, and the button that buys the next level. The button is
// disabled with the overlay shown while the price is above the coins, pressed with the overlay
// shown while a finger is down on it, and at its cap (reload speed 200) disabled for good.
class ButtonUpgrade : public Component {
public:
    // Parts of its own object (its children, set in the scene), gone only with it: plain pointers.
    Text* txtLevel = nullptr;
    Text* txtUpgradeName = nullptr;  // set in the scene, never changed
    Text* txtPrice = nullptr;
    UpgradeData upgradeData;
    UpgradeType upgradeType = UpgradeType::Power;
    Image* imgOverlay = nullptr;  // darkens the button while pressed or disabled
    Button* button = nullptr;     // the button on this object (found in Awake when not set)
    // How many levels one tap buys: 1 (each tap one level, as always), 10, 100, or 0 for as
    // many as the coins pay for. Set by the strip's buy-amount button.
    int32_t levelsPerTap = 1;

    // What one tap buys: `levels` levels in a row for `price` coins in all.
    struct Tap {
        int32_t levels = 0;
        int64_t price = 0;
    };
    // One tap with `coins`: the levels in a row the coins pay for, up to levelsPerTap and the
    // cap. When not even one is paid for, what a tap would buy with enough coins (one level
    // for "as many as", all of them for 10 and 100).
    Tap PlanTap(int64_t coins) const;

    // "等级 N" and "O price", or "最高等级" and "MAX" on the price at the cap. A tap of more
    // than one level shows "等级 N +K" and the price of the K levels.
    void UpdateText();
    static constexpr std::string_view kMaxPrice = "MAX";
    // After every change of coins: enabled when the price is affordable.
    void UpdateButtonInteration(double coin);
    // Pays the price, raises the level, applies the new value to the gun or the offline rate;
    // levelsPerTap levels in a row, each exactly as one tap buys it, until the coins or the cap
    // stop it.
    void BuyUpgrade();
    void SaveUpgradeData();
    void LoadUpgradeData();
    // Back to level 1 with the base price and value, and saved.
    void ResetUpgrade();
    // The rising arrow over the button.
    void AnimateEffect();

    // Pointer handlers: down shows the overlay (and the button sinks a little), up hides it on
    // an enabled button; a click on a disabled button plays the disabled sound.
    void Hover();
    void Release();
    void OnPointerClick();

    bool interactable() const;

    void Awake() override;

private:
    // One level: pays, steps, applies the value (the special reload levels included).
    void BuyLevel(GameController& gc);
    void SetInteractable(bool on);
    void ShowOverlay(bool on);
    void Dim();  // disabled, with the overlay shown
    bool overlayShown() const;
    // At the highest level: reload speed 200, bullet speed 300, the others the largest count.
    bool AtCap() const;
};
