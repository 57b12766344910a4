#include "flow/SavedParts.h"

#include "items/CanvasItem.h"
#include "platform/frame/Log.h"
#include "upgrades/CanvasUpgrade.h"
#include "weapons/Gun.h"

namespace {
void LoadUpgradePanel() {
    if (!CanvasUpgrade::instance) {
        Log::Error("Canvas Upgrade not found!!!");
        return;
    }
    CanvasUpgrade::instance->LoadUpgradeData();
    CanvasUpgrade::instance->LoadBoosterData();
}
}  // namespace

CanvasItem* SavedParts::ItemBar() {
    if (!CanvasItem::instance) Log::Error("Canvas Item not found!!!");
    return CanvasItem::instance;
}

void SavedParts::Load(int32_t level) {
    if (Gun::instance)
        Gun::instance->LoadStats();
    else
        Log::Error("Gun not found!!!");
    LoadUpgradePanel();
    if (CanvasItem* bar = ItemBar()) {
        bar->LoadItemData();
        bar->CheckUnlockItem(level);
    }
}

void SavedParts::SaveUpgradePanel() {
    if (!CanvasUpgrade::instance) {
        Log::Error("Canvas Upgrade not found!!!");
        return;
    }
    CanvasUpgrade::instance->SaveUpgradeData();
    CanvasUpgrade::instance->SaveBoosterData();
}

void SavedParts::SaveGunStats() {
    if (Gun::instance)
        Gun::instance->SaveStats();
    else
        Log::Error("Gun not found!!!");
}

void SavedParts::ResetUpgrades() {
    if (!CanvasUpgrade::instance) {
        Log::Error("Canvas Upgrade not found!!!");
        return;
    }
    CanvasUpgrade::instance->ResetUpgradeData();
}

void SavedParts::ResetBoosters() {
    if (!CanvasUpgrade::instance) {
        Log::Error("Canvas Upgrade not found!!!");
        return;
    }
    CanvasUpgrade::instance->ResetBoosterData();
}

void SavedParts::ResetGunStats(int32_t n) {
    if (!Gun::instance) {
        Log::Error("Gun not found!!!");
        return;
    }
    Gun::instance->ResetStats(n);
    Log::Debug("ResetStats");
    Log::Debug("Power: ", Gun::instance->power);
    Log::Debug("BulletSpeed: ", Gun::instance->bulletSpeed);
    Log::Debug("ReloadSpeed: ", Gun::instance->reloadSpeed);
}

void SavedParts::ResetItems() {
    if (CanvasItem* bar = ItemBar()) bar->ResetItemDate();
}

void SavedParts::RefreshUpgradeButtons(int64_t coins) {
    if (CanvasUpgrade::instance) CanvasUpgrade::instance->UpdateAllButtonUpgradeInteraction(static_cast<double>(coins));
}
