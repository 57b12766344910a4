#include "flow/SavedParts.h"

#include "items/CanvasItem.h"
#include "platform/frame/Log.h"
#include "upgrades/CanvasUpgrade.h"
#include "weapons/Gun.h"

namespace {
// The part, or null with its error line when the scene has none.
CanvasUpgrade* UpgradePanel() {
    if (!CanvasUpgrade::instance) Log::Error("Canvas Upgrade not found!!!");
    return CanvasUpgrade::instance;
}
Gun* TheGun() {
    if (!Gun::instance) Log::Error("Gun not found!!!");
    return Gun::instance;
}
}  // namespace

CanvasItem* SavedParts::ItemBar() {
    if (!CanvasItem::instance) Log::Error("Canvas Item not found!!!");
    return CanvasItem::instance;
}

void SavedParts::Load(int32_t level) {
    if (Gun* gun = TheGun()) gun->LoadStats();
    if (CanvasUpgrade* panel = UpgradePanel()) {
        panel->LoadUpgradeData();
        panel->LoadBoosterData();
    }
    if (CanvasItem* bar = ItemBar()) {
        bar->LoadItemData();
        bar->CheckUnlockItem(level);
    }
}

void SavedParts::SaveUpgradePanel() {
    if (CanvasUpgrade* panel = UpgradePanel()) {
        panel->SaveUpgradeData();
        panel->SaveBoosterData();
    }
}

void SavedParts::SaveGunStats() {
    if (Gun* gun = TheGun()) gun->SaveStats();
}

void SavedParts::ResetUpgrades() {
    if (CanvasUpgrade* panel = UpgradePanel()) panel->ResetUpgradeData();
}

void SavedParts::ResetBoosters() {
    if (CanvasUpgrade* panel = UpgradePanel()) panel->ResetBoosterData();
}

void SavedParts::ResetGunStats(int32_t n) {
    Gun* gun = TheGun();
    if (!gun) return;
    gun->ResetStats(n);
    Log::Debug("ResetStats");
    Log::Debug("Power: ", gun->power);
    Log::Debug("BulletSpeed: ", gun->bulletSpeed);
    Log::Debug("ReloadSpeed: ", gun->reloadSpeed);
}

void SavedParts::ResetItems() {
    if (CanvasItem* bar = ItemBar()) bar->ResetItemDate();
}

void SavedParts::RefreshUpgradeButtons(int64_t coins) {
    if (CanvasUpgrade::instance) CanvasUpgrade::instance->UpdateAllButtonUpgradeInteraction(static_cast<double>(coins));
}
