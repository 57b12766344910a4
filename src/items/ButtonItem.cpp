#include "items/ButtonItem.h"

#include <string>

#include "core/BaseValue.h"
#include "core/Utilities.h"
#include "flow/GameController.h"
#include "flow/Statistics.h"
#include "grid/DynamicGrid.h"
#include "grid/Enemy.h"
#include "items/CanvasItem.h"
#include "items/MissileLauncher.h"
#include "platform/ui/Button.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/frame/Random.h"
#include "platform/ui/Text.h"
#include "platform/frame/Time.h"
#include "platform/object/Transform.h"
#include "platform/tween/Tweens.h"
#include "presentation/SoundController.h"
#include "weapons/Gun.h"
#include "weapons/Tank.h"

namespace {
// What the bar hands to the launcher besides the target and the muzzle (only some
// attacks read them).
constexpr glm::vec3 kMousePosition{0.0f};
constexpr float kProjSpeed = 10.0f;
constexpr float kGravity = 20.0f;
constexpr float kAngle = 30.0f;
// The overlay over a locked button hides it; over a ready one it only darkens the frame.
constexpr Color kLockedOverlay{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kUnlockedOverlay{0.0f, 0.0f, 0.0f, 0.38f};

// Used as a divisor of the reload time, so it must not be 0; above 1 it shortens the recharge.
// Without a controller the time stays unchanged.
float CooldownFactor() { return GameController::instance ? GameController::instance->factorCooldown : 1.0f; }

// An anchor that is not set counts as the world origin.
glm::vec3 AnchorPosition(const Transform* anchor) { return anchor ? anchor->position() : glm::vec3(0.0f); }
}  // namespace

float ButtonItem::ReloadTimeOf(ItemType type) {
    switch (type) {
        case ItemType::Item1: return static_cast<float>(BaseValue::item1_reload_time);
        case ItemType::Item2: return static_cast<float>(BaseValue::item2_reload_time);
        case ItemType::Item3: return static_cast<float>(BaseValue::item3_reload_time);
        case ItemType::Item4: return static_cast<float>(BaseValue::item4_reload_time);
        case ItemType::Item5: return static_cast<float>(BaseValue::item5_reload_time);
        case ItemType::Item6: return static_cast<float>(BaseValue::item6_reload_time);
        case ItemType::Item7: return static_cast<float>(BaseValue::item7_reload_time);
        default: return 0.5f;  // Item8 has no button and no reload time of its own
    }
}

// --- Using the item ------------------------------------------------------------------------------

void ButtonItem::ItemPressed(MissileLauncher* missile) {
    if (!isUnlocked) return;
    if (Tank::instance && Tank::instance->isMoving) return;
    DynamicGrid* grid = DynamicGrid::instance;
    if (!grid || grid->transform().childCount() == 0) return;
    // Needed even when another target is used below: without a block to find, the item is not
    // spent.
    Enemy* chosen = grid->FindEnemyX();
    if (!chosen) return;

    isItemWaiting = true;
    // The factor is applied at the moment of the press: a reload of 30 s with a factor of 2 starts
    // at 15 s. A later change of the factor does not alter the time already set here.
    remainingTime = static_cast<double>(reloadTime / CooldownFactor());
    Statistics::Note(Stat::ItemsFired);

    Gun* gun = Gun::instance;
    if (!gun) return;
    // A pending touch point of the gun takes precedence over the automatic targets, for every item
    // type.
    if (gun->isWaiting && gun->_touchPos.x != Gun::kNoTouch) {
        FireItem(glm::vec3(gun->_touchPos, 0.0f), missile);
    } else if (itemType == ItemType::Item2) {
        // The splitting missile aims at the grid itself, a little up or down. Right after
        // start-up the gun's pending flag is set without a point: a narrower spread then.
        const int k = gun->isWaiting ? Random::WholeUniform(-1, 1) : Random::WholeUniform(-3, 2);
        FireItem(grid->transform().position() + glm::vec3(0.0f, static_cast<float>(k), 0.0f), missile);
    } else {
        FireItem(chosen->transform().position(), missile);
    }
}

void ButtonItem::FireItem(glm::vec3 targetPos, MissileLauncher* missile) {
    // Targets come from touches, blocks or the grid; all are flattened to the plane z = 0.
    targetPos.z = 0.0f;
    if (!missile) return;
    SoundController* sound = SoundController::instance;
    // Items 1, 2 and 4 start from the lower anchor and item 3 from originPos; items 5 to 7 are
    // given only a target.
    const glm::vec3 lower = AnchorPosition(missile->lowerPosition);
    switch (itemType) {
        case ItemType::Item1:
            if (sound) sound->PlaySoundUseItem1();
            missile->FireItem1(targetPos, lower, kMousePosition, kProjSpeed, kGravity, kAngle);
            break;
        case ItemType::Item2:
            if (sound) sound->PlaySoundUseItem123();
            missile->FireItem2(targetPos, lower, kMousePosition, kProjSpeed, kGravity, kAngle);
            break;
        case ItemType::Item3:
            missile->FireItem3(targetPos, AnchorPosition(missile->originPos), kMousePosition, kProjSpeed, kGravity,
                               kAngle);
            break;
        case ItemType::Item4: missile->FireItem4(targetPos, lower, kMousePosition, kProjSpeed, kGravity, kAngle); break;
        case ItemType::Item5: missile->FireItem5(targetPos); break;
        case ItemType::Item6: missile->FireItem6(targetPos); break;
        case ItemType::Item7: missile->FireItem7(targetPos); break;
        case ItemType::Item8: break;
    }
}

// --- Looks ---------------------------------------------------------------------------------------

void ButtonItem::LockItem(int levelUnlock) {
    isUnlocked = false;
    if (btnItem) btnItem->SetInteractable(false);
    if (imgOverlay) {
        imgOverlay->SetFillAmount(1.0f);
        imgOverlay->SetColor(kLockedOverlay);
    }
    if (txtLevel) txtLevel->SetText(kLockedPrefix + std::to_string(levelUnlock));
    if (imgLock) imgLock->gameObject().SetActive(true);
}

// Leaves isItemWaiting and remainingTime alone. If a recharge is still running, the next Update
// disables the button again and redraws the time and the overlay, so unlocking does not cut it
// short.
void ButtonItem::UnlockItem() {
    isUnlocked = true;
    if (btnItem) btnItem->SetInteractable(true);
    if (imgOverlay) {
        imgOverlay->SetFillAmount(0.0f);
        imgOverlay->SetColor(kUnlockedOverlay);
    }
    if (txtLevel) txtLevel->SetText(kReadyText);
    if (imgLock) imgLock->gameObject().SetActive(false);
}

void ButtonItem::ShowCooldownEffect() {
    if (!imgCooldownEffect) return;
    GameObject& ring = imgCooldownEffect->gameObject();
    // A second call (the unlock check and the booster panel both restore the ring at
    // start-up) must not stack a second spin on the first.
    Tweens::Kill(&ring, false);
    // One full turn every 0.7 s. The linear ease keeps the speed even from one turn to the next,
    // and -1 repeats without end, so the spin lasts until it is killed.
    Tweens::LocalRotate(ring, glm::vec3(0.0f, 0.0f, -360.0f), 0.7f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental)
        .SetId("rotateCooldownEffect");
    ring.SetActive(true);
}

void ButtonItem::HideCooldownEffect() {
    if (!imgCooldownEffect) return;
    GameObject& ring = imgCooldownEffect->gameObject();
    // The spin has no end of its own, so hiding the ring has to kill it too.
    Tweens::Kill(&ring, false);
    ring.SetActive(false);
}

void ButtonItem::ShowReady() {
    remainingTime = 0.0;
    if (txtLevel) txtLevel->SetText(kReadyText);
    isItemWaiting = false;
    if (btnItem) btnItem->SetInteractable(true);
    if (imgOverlay) imgOverlay->SetFillAmount(0.0f);
}

// --- Every frame ---------------------------------------------------------------------------------

void ButtonItem::Update() {
    // A locked button neither counts down nor fires by itself.
    if (!isUnlocked) return;
    if (isItemWaiting) {
        remainingTime -= Time::deltaTime();
        // "mm:ss" and the "s" fit a short string: no allocation per frame.
        if (txtLevel) txtLevel->SetText(Utilities::GetFormattedTime(remainingTime) + "s");
        if (btnItem) btnItem->SetInteractable(false);
        // The share of the full recharge still to go, with the factor as it is now. With a reload
        // of 20 s, a factor of 2 and 2.5 s left, the fill is 2.5 / 10 = 0.25.
        if (imgOverlay) imgOverlay->SetFillAmount(static_cast<float>(remainingTime / (reloadTime / CooldownFactor())));
        if (remainingTime <= 0.0) {
            // Has to come before the save: it clears isItemWaiting and the slightly negative rest,
            // so that 0 is stored.
            ShowReady();
            SaveRemainingTime();
        }
        // A recharge that ends in this frame leaves automatic use to the next one.
        return;
    }
    const CanvasItem* bar = CanvasItem::instance;
    if (bar && bar->isAutoUse && Tank::instance && !Tank::instance->isMoving) ItemPressed(MissileLauncher::instance);
}

void ButtonItem::OnApplicationPause(bool paused) {
    // On return the stored time replaces the one in memory, so the last saved value decides where
    // the recharge goes on.
    if (!paused) ResumeItemData();
}

// --- Saved time left -----------------------------------------------------------------------------

void ButtonItem::SaveRemainingTime() {
    GameController* gc = GameController::instance;
    if (gc) {
        // Only a running recharge has time worth keeping; a ready button stores 0, even if
        // remainingTime holds the negative "no key" value.
        const double value = isItemWaiting ? remainingTime : 0.0;
        // A recharge that ends finds 0 stored already (auto-use ends one every few seconds):
        // nothing to write, and no file written on the frame's time.
        if (GetRemainingTime() == value) return;
        GameData& game = gc->game;
        switch (itemType) {
            case ItemType::Item1: game.SetItem1_time_remaining(value); break;
            case ItemType::Item2: game.SetItem2_time_remaining(value); break;
            case ItemType::Item3: game.SetItem3_time_remaining(value); break;
            case ItemType::Item4: game.SetItem4_time_remaining(value); break;
            case ItemType::Item5: game.SetItem5_time_remaining(value); break;
            case ItemType::Item6: game.SetItem6_time_remaining(value); break;
            case ItemType::Item7: game.SetItem7_time_remaining(value); break;
            case ItemType::Item8: break;
        }
    }
    PlayerPrefs::Flush();
}

// Reads the stored time, not the field remainingTime. The result is -1 without a controller or for
// Item8, which LoadItemData takes as ready.
double ButtonItem::GetRemainingTime() {
    GameController* gc = GameController::instance;
    if (!gc) return -1.0;
    GameData& game = gc->game;
    switch (itemType) {
        case ItemType::Item1: return game.Item1_time_remaining();
        case ItemType::Item2: return game.Item2_time_remaining();
        case ItemType::Item3: return game.Item3_time_remaining();
        case ItemType::Item4: return game.Item4_time_remaining();
        case ItemType::Item5: return game.Item5_time_remaining();
        case ItemType::Item6: return game.Item6_time_remaining();
        case ItemType::Item7: return game.Item7_time_remaining();
        case ItemType::Item8: return -1.0;
    }
    return -1.0;
}

void ButtonItem::LoadItemData() {
    reloadTime = ReloadTimeOf(itemType);
    isItemWaiting = false;
    // The stored value alone decides the state: 12.5 resumes a recharge with 12.5 s left, while 0
    // or -1 makes the button ready.
    remainingTime = GetRemainingTime();
    // A negative stored value (no key) stays and means ready.
    if (remainingTime > 0.0) {
        if (btnItem) btnItem->SetInteractable(false);
        isItemWaiting = true;
    } else {
        if (btnItem) btnItem->SetInteractable(true);
    }
}

void ButtonItem::ResumeItemData() { LoadItemData(); }

// Does not clear isItemWaiting. With the time at 0, the next Update of an unlocked button goes
// below 0 and makes it ready through ShowReady.
void ButtonItem::ResetItemData() {
    remainingTime = 0.0;
    SaveRemainingTime();
}
