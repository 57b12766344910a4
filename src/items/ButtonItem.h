#pragma once
#include <string>

#include <glm/glm.hpp>

#include "core/GameTypes.h"
#include "platform/object/Component.h"

class Button;
class Image;
class MissileLauncher;
class Text;

// One button of the item bar. Locked until the player reaches its item's level; once
// unlocked a press fires the item once through the launcher and the button recharges for the
// item's reload time, showing the time left. The time left is saved, so a recharge goes on
// where it stopped after a pause or a restart (time spent away does not count).
class ButtonItem : public Component {
public:
    // Parts of its own object, gone only with it: plain pointers.
    Image* imgCooldownEffect = nullptr;  // spinning ring while the cooldown booster runs
    Image* imgOverlay = nullptr;         // the part of the recharge still to go (fill 0..1)
    Button* btnItem = nullptr;           // interactable only while unlocked and ready
    float reloadTime = 0.5f;             // seconds; the item's value once the data is loaded
    ItemType itemType = ItemType::Item1;
    Text* txtLevel = nullptr;    // unlock level, "可发射" or the time left
    bool isItemWaiting = false;  // recharging
    double remainingTime = 0.0;  // seconds of recharge left (0 when ready)
    bool isUnlocked = false;
    Image* imgLock = nullptr;  // padlock shown while locked (optional)

    // The button's text while ready, and the prefix of the unlock level while locked.
    static constexpr const char* kReadyText = "可发射";
    static constexpr const char* kLockedPrefix = "关卡 ";

    void ItemPressed(MissileLauncher* missile);
    void FireItem(glm::vec3 targetPos, MissileLauncher* missile);
    void LockItem(int levelUnlock);
    void UnlockItem();
    void ShowCooldownEffect();
    void HideCooldownEffect();

    void SaveRemainingTime();
    double GetRemainingTime();
    void LoadItemData();
    void ResumeItemData();
    void ResetItemData();

    // The item's recharge time in seconds (the reload-time table by item).
    static float ReloadTimeOf(ItemType type);

    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void SetRemainingTimeText();
    void ShowReady();
};
