#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "platform/object/SceneInstance.h"

class Button;
class ButtonBooster;
class ButtonUpgrade;
class PanelBooster;
class Text;
class TimeWarpButton;

// The bottom strip: the entry point the rest of the game calls for the upgrades. The
// boosters beside the upgrades belong to the same panel (their buttons, purchase panel and
// timers are the second half of this class).
class CanvasUpgrade : public SceneInstance<CanvasUpgrade> {
public:
    // --- Upgrades ---------------------------------------------------------------------------
    // Parts of its own object (its children, set in the scene), gone only with it: plain pointers.
    ButtonUpgrade* buttonUpgradePower = nullptr;
    ButtonUpgrade* buttonUpgradeReloadSpeed = nullptr;
    ButtonUpgrade* buttonUpgradeOfflineEaring = nullptr;  // there is no bullet-speed button

    void LoadUpgradeData();
    void SaveUpgradeData();
    void ResetUpgradeData();
    void UpdateAllButtonUpgradeInteraction(double coin);
    // Click handlers of the three buttons: buy, then refresh all three with the coins left.
    void UpgradePower();
    void UpgradeReloadSpeed();
    void UpgradeOfflineEarning();
    void UpgradeBulletSpeed();

    // What one tap of an upgrade buys: 1, 10 or 100 levels, or as many as the coins pay for
    // (0, "MAX"). The strip's buttonBuyAmount cycles them; the choice is stored.
    static constexpr std::array<int32_t, 4> kBuyAmounts = {1, 10, 100, 0};
    Button* buttonBuyAmount = nullptr;
    Text* txtBuyAmount = nullptr;  // its label
    int32_t buyAmount = 1;
    // Click handler of buttonBuyAmount: ×1 → ×10 → ×100 → MAX → ×1.
    void CycleBuyAmount();
    // The stored choice (×1 without one), given to the three buttons.
    void LoadBuyAmount();
    static std::string BuyAmountLabel(int32_t amount);  // "x10", "MAX"

    // --- Boosters ---------------------------------------------------------------------------
    // The four booster buttons, their purchase panel, and the operations that start a booster
    // once it is paid for (with diamonds or a watched video).
    ButtonBooster* buttonBoosterSpeed = nullptr;
    TimeWarpButton* buttonBoosterTimeWarp = nullptr;
    ButtonBooster* buttonBoosterCooldown = nullptr;
    ButtonBooster* buttonBoosterRevenue = nullptr;
    PanelBooster* panelBooster = nullptr;
    std::vector<int32_t> listBoosterValue;

    void LoadGameConfigData();
    void LoadBoosterData();
    void SaveBoosterData();
    void ResetBoosterData();
    void ShowEffect();
    void ShowPanelBooster(BoosterType type);
    void HidePanelBooster();

    void StartSpeedBooster();
    void StartCooldownReducer();
    void StartMoneyBooster();
    void GetTimeWarp();
    // The start operation of that booster type (nothing for None).
    void StartBooster(BoosterType type);

    int64_t GetMoneyAfterTimeWarp(double hours) const;
    // The time warp's amount for a level, a reload speed (shots per second) and a number of
    // unlocked items: the gun's coins for `hours` at a quarter of its cadence, plus each unlocked
    // item's coins per recharge over the same time, all halved. Items 1 to 7 each add their
    // own share. Saturates at the 64-bit maximum; nonsense inputs pay nothing.
    static int64_t TimeWarpMoney(int32_t level, double reloadSpeed, int32_t itemsUnlocked, double hours);

    // Video requests for each booster (the button sound, then the video).
    void SpeedBooster();
    void TimeWarp();
    void CooldownReducer();
    void MoneyBooster();

    void CheclAllButtonBoosterInteraction();
    void UpdateAllButtonBoosterInteraction();
    void UpdateAllButtonBoosterInteraction(bool isRewardReady);
    void DisableAllButtonBoosterInteraction();
    void EnableAllButtonBoosterInteraction();

private:
    std::array<ButtonBooster*, 4> BoosterButtons() const;  // speed, time warp, cooldown, revenue
    ButtonBooster* ButtonOf(BoosterType type) const;
    void RequestVideo(BoosterType type);
    void Buy(ButtonUpgrade* button);
    void RefreshWithCoins();
    void ApplyBuyAmount();
};
