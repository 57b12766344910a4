#pragma once
#include <cstdint>
#include <vector>

#include "platform/object/Handle.h"
#include "platform/object/SceneInstance.h"

class ButtonItem;
class GameObject;
class MissileLauncher;

// The item bar: seven item buttons in unlock order, the unlock check by level, the saved
// recharges, automatic use and the cooldown booster's hooks.
class CanvasItem : public SceneInstance<CanvasItem> {
public:
    Handle<MissileLauncher> missile;
    // The bar's own panel and buttons (its children), gone only with it: plain pointers.
    GameObject* mainPanel = nullptr;
    // In unlock order: entry i unlocks at level_unlock[i]. The scene puts seven here.
    std::vector<ButtonItem*> listBtnItem;
    std::vector<int32_t> levelUnlockData;
    bool isAutoUse = false;

    // The press handlers of the seven buttons; handler n presses the button of item n.
    void ButtonItem1();
    void ButtonItem2();
    void ButtonItem3();
    void ButtonItem4();
    void ButtonItem5();
    void ButtonItem6();
    void ButtonItem7();

    void LoadItemData();
    void SaveItemData();
    void ResetItemDate();
    void LoadLevelUnlockData();
    void CheckUnlockItem(int level);
    int GetNumItemUnlocked() const;
    void ShowCooldownEffect();
    void HideCooldownEffect();
    void ReduceRemainingTime();
    const std::vector<ButtonItem*>& GetListBtnItem() const { return listBtnItem; }

    // The list position pressed by handler n (1..7): positions 0, 1, 2, 5, 4, 3, 6.
    static int ListPositionOfHandler(int handler);

    // What press handler n (1..7) does, for callers that pick the handler by number (keys, the
    // balance simulator).
    void Press(int handler);
};
