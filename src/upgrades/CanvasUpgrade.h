#pragma once

#include "platform/SceneInstance.h"

class ButtonUpgrade;

// The bottom strip: the entry point the rest of the game calls for the upgrades. The
// boosters beside the upgrades belong to the same panel (their buttons, purchase panel and
// timers are the second half of this class).
class CanvasUpgrade : public SceneInstance<CanvasUpgrade> {
public:
    // --- Upgrades ---------------------------------------------------------------------------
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

    // --- Boosters ---------------------------------------------------------------------------
    // (their fields and operations join here)

private:
    void Buy(ButtonUpgrade* button);
    void RefreshWithCoins();
};
