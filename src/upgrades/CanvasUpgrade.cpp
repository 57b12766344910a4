#include "upgrades/CanvasUpgrade.h"

#include <array>

#include "flow/GameController.h"
#include "upgrades/ButtonUpgrade.h"

namespace {
// The three upgrade buttons in the order the panel loads them; a missing one is skipped.
std::array<ButtonUpgrade*, 3> Buttons(const CanvasUpgrade& c) {
    return {c.buttonUpgradePower, c.buttonUpgradeReloadSpeed, c.buttonUpgradeOfflineEaring};
}
}  // namespace

void CanvasUpgrade::LoadUpgradeData() {
    for (ButtonUpgrade* b : Buttons(*this))
        if (b) b->LoadUpgradeData();
}

void CanvasUpgrade::SaveUpgradeData() {
    for (ButtonUpgrade* b : Buttons(*this))
        if (b) b->SaveUpgradeData();
}

void CanvasUpgrade::ResetUpgradeData() {
    for (ButtonUpgrade* b : Buttons(*this))
        if (b) b->ResetUpgrade();
}

void CanvasUpgrade::UpdateAllButtonUpgradeInteraction(double coin) {
    for (ButtonUpgrade* b : Buttons(*this))
        if (b) b->UpdateButtonInteration(coin);
}

void CanvasUpgrade::RefreshWithCoins() {
    if (GameController::instance)
        UpdateAllButtonUpgradeInteraction(static_cast<double>(GameController::instance->coin));
}

void CanvasUpgrade::Buy(ButtonUpgrade* button) {
    if (button) button->BuyUpgrade();
    RefreshWithCoins();
}

void CanvasUpgrade::UpgradePower() { Buy(buttonUpgradePower); }
void CanvasUpgrade::UpgradeReloadSpeed() { Buy(buttonUpgradeReloadSpeed); }
void CanvasUpgrade::UpgradeOfflineEarning() { Buy(buttonUpgradeOfflineEaring); }

// There is no bullet-speed button; its handler only refreshes the others.
void CanvasUpgrade::UpgradeBulletSpeed() { RefreshWithCoins(); }
