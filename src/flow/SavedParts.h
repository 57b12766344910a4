#pragma once

#include <cstdint>

class CanvasItem;

// The parts of the main scene that keep saved data of their own (the gun, the upgrade panel with
// its boosters, the item bar), loaded and saved for the controller. A part the scene lacks is
// skipped with its error line ("Gun not found!!!" and so on); the other steps run.
class SavedParts {
public:
    // The item bar, or null with its error line.
    static CanvasItem* ItemBar();
    // The gun's statistics, the upgrade panel and the item bar with its unlocks up to level.
    static void Load(int32_t level);
    static void SaveUpgradePanel();
    static void SaveGunStats();
    // Back to the start of a run (a reset): the upgrades, the boosters, the gun's statistics
    // for reset count n, the items' cooldowns.
    static void ResetUpgrades();
    static void ResetBoosters();
    static void ResetGunStats(int32_t n);
    static void ResetItems();
    // The upgrade buttons follow the coins (nothing without a panel).
    static void RefreshUpgradeButtons(int64_t coins);
};
