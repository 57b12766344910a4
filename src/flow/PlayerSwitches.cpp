#include "flow/PlayerSwitches.h"

#include "flow/GameController.h"
#include "flow/SavedParts.h"
#include "items/CanvasItem.h"
#include "platform/frame/Log.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "presentation/SoundController.h"
#include "ui/ADManager.h"
#include "ui/VidoeScenes.h"
#include "upgrades/ButtonBooster.h"
#include "upgrades/CanvasUpgrade.h"

void PlayerSwitches::ShowSound(GameController& gc, bool enabled) {
    if (gc.buttonBG) gc.buttonBG->gameObject().SetActive(!enabled);
    if (gc.buttonForeGround) gc.buttonForeGround->gameObject().SetActive(enabled);
}

void PlayerSwitches::LoadSound(GameController& gc) {
    const bool enabled = gc.game.Check_sound_enable();
    if (SoundController::instance) SoundController::instance->isSoundEnable = enabled;
    ShowSound(gc, enabled);
}

void PlayerSwitches::ToggleSound(GameController& gc) {
    const bool enabled = SoundController::instance && SoundController::instance->isSoundEnable;
    if (enabled) {
        SoundController::instance->PlaySoundButtonDefault();
        gc.TurnOffSound();
    } else {
        gc.TurnOnSound();
        const CanvasUpgrade* boosters = CanvasUpgrade::instance;
        if (boosters && boosters->buttonBoosterSpeed && boosters->buttonBoosterSpeed->isBoosterUsed &&
            SoundController::instance)
            SoundController::instance->PlaySoundSpeedBoosterUsing();
    }
    gc.game.SetCheck_sound_enable(!enabled);
    ShowSound(gc, !enabled);
}

void PlayerSwitches::SetAutoUse(GameController& gc, bool on) {
    if (CanvasItem::instance) CanvasItem::instance->isAutoUse = on;
    gc.game.SetCheck_auto_use_item(on);
    if (gc.toggleAutoUseItem) gc.toggleAutoUseItem->SetIsOnWithoutNotify(on);
}

void PlayerSwitches::ShowAutoUse(GameController& gc) {
    const CanvasItem* bar = SavedParts::ItemBar();
    if (gc.toggleAutoUseItem && bar) gc.toggleAutoUseItem->SetIsOnWithoutNotify(bar->isAutoUse);
}

void PlayerSwitches::ToggleAutoUse(GameController& gc) {
    if (SoundController::instance) SoundController::instance->PlaySoundButtonDefault();
    CanvasItem* bar = SavedParts::ItemBar();
    if (!bar) return;
    if (bar->isAutoUse) {
        gc.TurnOffAutoUseItem();
        return;
    }
    // Switching on is paid with a rewarded video; unless it is watched to the end nothing changes,
    // and the switch, which turned on under the player's finger, shows what holds again (the
    // close after a watched video also reports false).
    VidoeScenes* video = ADManager::instance ? ADManager::instance->vidSce : nullptr;
    if (!video) {
        Log::Error("ADManager not found!!!");
        gc.ShowAutoUseItem();
        return;
    }
    const bool showing = video->isReady();
    video->showVideo([](bool success) {
        if (!GameController::instance) return;
        if (success)
            GameController::instance->TurnOnAutoUseItem();
        else
            GameController::instance->ShowAutoUseItem();
    });
    if (!showing) gc.ShowAutoUseItem();
}
