#include "ui/HotKeys.h"

#include <cstdio>
#include <string>

#include "core/Texts.h"
#include "flow/GameController.h"
#include "items/ButtonItem.h"
#include "items/CanvasItem.h"
#include "platform/frame/Time.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/services/RewardedVideoAd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/CanvasReach100Level.h"
#include "presentation/CanvasUnlock.h"
#include "ui/CanvasPopUp.h"
#include "ui/CanvasSettings.h"
#include "upgrades/ButtonBooster.h"
#include "upgrades/ButtonUpgrade.h"
#include "upgrades/CanvasUpgrade.h"
#include "upgrades/PanelBooster.h"
#include "upgrades/TimeWarpButton.h"

namespace {

// The keys read, each a bit of the held and down masks (by its KeyCode).
constexpr KeyCode kKeys[] = {KeyCode::F11,    KeyCode::M,      KeyCode::P,      KeyCode::Escape, KeyCode::H,
                             KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4, KeyCode::Alpha5,
                             KeyCode::Alpha6, KeyCode::Alpha7, KeyCode::Q,      KeyCode::W,      KeyCode::E,
                             KeyCode::R,      KeyCode::A,      KeyCode::U,      KeyCode::I,      KeyCode::O,
                             KeyCode::B,      KeyCode::V,      KeyCode::Return, KeyCode::Space};

int Bit(KeyCode k) { return static_cast<int>(k); }

bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }

// A click on a button that is there and takes one (as a finger would: a disabled one does not).
void Press(Button* b) {
    if (b && b->interactable() && b->isActiveAndEnabled()) b->Click();
}

CanvasPopUp* PopUp() {
    const GameController* gc = GameController::instance;
    CanvasPopUp* p = gc && gc->canvasPopUp ? gc->canvasPopUp.Get() : CanvasPopUp::instance;
    return p && p->gameObject().activeInHierarchy() ? p : nullptr;
}

PanelBooster* OpenBoosterPanel() {
    const CanvasUpgrade* strip = CanvasUpgrade::instance;
    PanelBooster* panel = strip ? strip->panelBooster : nullptr;
    return panel && panel->gameObject().activeInHierarchy() ? panel : nullptr;
}

}  // namespace

HotKeys::Layer HotKeys::Topmost() {
    if (const RewardedVideoAd* ad = RewardedVideoAd::instance; ad && ad->IsShowing()) return Layer::Video;
    if (const CanvasSettings* s = CanvasSettings::instance) {
        if (s->paused()) return Layer::Pause;
        if (s->anyOpen()) return Layer::Settings;
    }
    if (CanvasReach100Level::instance) return Layer::EndOfRun;
    if (CanvasUnlock::instance) return Layer::Unlock;
    if (PopUp()) return Layer::PopUp;
    if (OpenBoosterPanel()) return Layer::BoosterPanel;
    return Layer::None;
}

void HotKeys::Update() {
    uint64_t now = 0;
    if (Input::anyKey())  // most frames hold no key: no look-up of each
        for (KeyCode k : kKeys)
            if (Input::GetKey(k)) now |= uint64_t{1} << Bit(k);
    down_ = now & ~held_;
    held_ = now;
    if (down_ == 0) return;

    CanvasSettings* settings = CanvasSettings::instance;
    // The window's and the sound's keys work over every screen.
    if (settings && Pressed(Bit(KeyCode::F11))) settings->ToggleFullscreen();
    if (settings && Pressed(Bit(KeyCode::M))) settings->ToggleSound();

    const bool esc = Pressed(Bit(KeyCode::Escape));
    const bool enter = Pressed(Bit(KeyCode::Return)) || Pressed(Bit(KeyCode::Space));
    const bool video = Pressed(Bit(KeyCode::V));
    switch (Topmost()) {
        case Layer::Video:
            if (esc) RewardedVideoAd::instance->Close();
            return;
        case Layer::Pause:
            if (esc || Pressed(Bit(KeyCode::P))) settings->TogglePause();
            return;
        case Layer::Settings:
            if (Pressed(Bit(KeyCode::H))) {
                if (Shown(settings->pageHelp))
                    settings->CloseAll();
                else
                    settings->ShowHelp();
            } else if (esc) {
                // A page behind the settings page goes back to it; the settings page and the help close.
                if (Shown(settings->pageMain) || Shown(settings->pageHelp))
                    settings->CloseAll();
                else
                    settings->Open();
            }
            return;
        case Layer::EndOfRun:
            if (enter) Press(CanvasReach100Level::instance->btnRestart);
            if (esc && settings) settings->TogglePause();
            return;
        case Layer::Unlock:
            if (esc && settings) settings->TogglePause();
            return;
        case Layer::PopUp: {
            CanvasPopUp* popup = PopUp();
            // Collecting is the popup's only way out: Esc collects too.
            if (enter || esc)
                Press(popup->btnGetMoney);
            else if (video)
                Press(popup->btnx2Money);
            return;
        }
        case Layer::BoosterPanel: {
            PanelBooster* panel = OpenBoosterPanel();
            if (esc) {
                CanvasUpgrade::instance->HidePanelBooster();
                return;
            }
            if (enter) {
                Press(panel->btnUseDiamond);
                return;
            }
            if (video) {
                Press(panel->btnWatchAds);
                return;
            }
            // The booster keys belong to the panel they open: the same one closes it, another
            // switches it.
            break;
        }
        case Layer::None:
            if (esc && settings && Shown(settings->pageWelcome)) {
                settings->HideWelcome();
                return;
            }
            if ((esc || Pressed(Bit(KeyCode::P))) && settings) {
                settings->TogglePause();
                return;
            }
            if (Pressed(Bit(KeyCode::H)) && settings) {
                settings->ShowHelp();
                return;
            }
            GameKeys();
            break;
    }
    // Q W E R: the booster buttons (speed, time warp, cooldown, revenue), as a click.
    if (const CanvasUpgrade* strip = CanvasUpgrade::instance) {
        ButtonBooster* boosters[] = {strip->buttonBoosterSpeed, strip->buttonBoosterTimeWarp,
                                     strip->buttonBoosterCooldown, strip->buttonBoosterRevenue};
        const KeyCode keys[] = {KeyCode::Q, KeyCode::W, KeyCode::E, KeyCode::R};
        for (int i = 0; i < 4; ++i)
            if (Pressed(Bit(keys[i])) && boosters[i] && boosters[i]->btnBooster) boosters[i]->btnBooster->Click();
    }
}

void HotKeys::GameKeys() {
    if (CanvasUpgrade* strip = CanvasUpgrade::instance) {
        // U I O: the upgrade buttons, as a click (a dark one plays its disabled sound); B the buy amount.
        const std::pair<KeyCode, ButtonUpgrade*> upgrades[] = {{KeyCode::U, strip->buttonUpgradePower},
                                                               {KeyCode::I, strip->buttonUpgradeReloadSpeed},
                                                               {KeyCode::O, strip->buttonUpgradeOfflineEaring}};
        for (const auto& [key, b] : upgrades)
            if (Pressed(Bit(key)) && b && b->button) b->button->Click();
        if (Pressed(Bit(KeyCode::B)) && strip->buttonBuyAmount) strip->buttonBuyAmount->Click();
    }
    if (CanvasItem* bar = CanvasItem::instance) {
        const KeyCode digits[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                                  KeyCode::Alpha5, KeyCode::Alpha6, KeyCode::Alpha7};
        for (int i = 0; i < 7; ++i) {
            if (!Pressed(Bit(digits[i]))) continue;
            const int position = CanvasItem::ListPositionOfHandler(i + 1);
            const ButtonItem* b = position >= 0 && static_cast<size_t>(position) < bar->listBtnItem.size()
                                      ? bar->listBtnItem[position]
                                      : nullptr;
            // As a click: a recharging item takes no press.
            if (b && !b->isItemWaiting) bar->Press(i + 1);
        }
    }
    if (Pressed(Bit(KeyCode::A)) && GameController::instance) GameController::instance->OnToggleAutoUseItem(nullptr);
}

void HotKeys::LateUpdate() {
    if (!txtGameSpeed) return;
    // The pause shows its own screen; any other speed but 1 is said on the screen.
    const float scale = Time::timeScale();
    const bool paused = CanvasSettings::instance && CanvasSettings::instance->paused();
    const bool show = scale != 1.0f && !paused;
    GameObject& label = txtGameSpeed->gameObject();
    if (label.activeSelf() != show) label.SetActive(show);
    if (!show) return;
    char number[32];
    std::snprintf(number, sizeof number, "%g", static_cast<double>(scale));
    txtGameSpeed->SetText(std::string(Texts::Get(Texts::Id::GameSpeed)) + " x" + number);
}
