#include "items/CanvasItem.h"
#include "items/MissileLauncher.h"

#include "core/BaseValue.h"
#include "flow/GameController.h"
#include "items/ButtonItem.h"
#include "platform/frame/Log.h"
#include "upgrades/ButtonBooster.h"
#include "upgrades/CanvasUpgrade.h"

// Handler 4 gives position 5, for example; a number outside 1 to 7 gives -1, which Press ignores.
int CanvasItem::ListPositionOfHandler(int handler) {
    // The bar is in unlock order (items 1, 2, 3, 6, 5, 4, 7); each handler presses its item.
    static constexpr int kPosition[] = {0, 1, 2, 5, 4, 3, 6};
    return handler >= 1 && handler <= 7 ? kPosition[handler - 1] : -1;
}

void CanvasItem::Press(int handler) {
    const int position = ListPositionOfHandler(handler);
    if (position < 0 || static_cast<std::size_t>(position) >= listBtnItem.size() || !listBtnItem[position]) return;
    listBtnItem[position]->ItemPressed(missile.Get());
}

void CanvasItem::ButtonItem1() { Press(1); }
void CanvasItem::ButtonItem2() { Press(2); }
void CanvasItem::ButtonItem3() { Press(3); }
void CanvasItem::ButtonItem4() { Press(4); }
void CanvasItem::ButtonItem5() { Press(5); }
void CanvasItem::ButtonItem6() { Press(6); }
void CanvasItem::ButtonItem7() { Press(7); }

void CanvasItem::LoadItemData() {
    for (ButtonItem* b : listBtnItem) b->LoadItemData();
}

void CanvasItem::SaveItemData() {
    for (ButtonItem* b : listBtnItem) b->SaveRemainingTime();
}

void CanvasItem::ResetItemDate() {
    for (ButtonItem* b : listBtnItem) b->ResetItemData();
}

void CanvasItem::LoadLevelUnlockData() {
    levelUnlockData.assign(BaseValue::level_unlock.begin(), BaseValue::level_unlock.end());
}

void CanvasItem::CheckUnlockItem(int level) {
    LoadLevelUnlockData();
    if (Log::debugWanted()) Log::Debug(Log::ToText(listBtnItem.size()));
    // Counts the leading levels already reached, which needs the table in ascending order. With
    // levels 1, 5, 10 and player level 7, n is 2: buttons 0 and 1 unlock, and button 2 is locked
    // showing 10. Buttons beyond the table are left as they are.
    std::size_t n = 0;
    while (n < levelUnlockData.size() && levelUnlockData[n] <= level) ++n;
    for (std::size_t i = 0; i < listBtnItem.size(); ++i) {
        if (i < n)
            listBtnItem[i]->UnlockItem();
        else if (i < levelUnlockData.size())
            listBtnItem[i]->LockItem(levelUnlockData[i]);
    }
    // While the cooldown booster runs every unlocked button wears its ring, also one that has
    // just unlocked and the ones a reset has just unlocked again.
    const CanvasUpgrade* upgrades = CanvasUpgrade::instance;
    if (n >= 1 && upgrades && upgrades->buttonBoosterCooldown && upgrades->buttonBoosterCooldown->isBoosterUsed)
        ShowCooldownEffect();
}

int CanvasItem::GetNumItemUnlocked() const {
    int n = 0;
    for (const ButtonItem* b : listBtnItem)
        if (b->isUnlocked) ++n;
    return n;
}

void CanvasItem::ShowCooldownEffect() {
    Log::Debug("ShowCooldownEffect");
    for (ButtonItem* b : listBtnItem)
        if (b->isUnlocked) b->ShowCooldownEffect();
}

void CanvasItem::HideCooldownEffect() {
    Log::Debug("HideCooldownEffect");
    for (ButtonItem* b : listBtnItem) b->HideCooldownEffect();
}

// Halves the time left, which keeps the overlay steady when the cooldown factor doubles: with a 20
// s reload, 12 / 20 becomes 6 / 10, both 0.6. Ready buttons, at 0 or below, are skipped.
void CanvasItem::ReduceRemainingTime() {
    for (ButtonItem* b : listBtnItem)
        if (b->remainingTime > 0.0) b->remainingTime *= 0.5;
}
