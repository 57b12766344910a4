#include "ui/CanvasHints.h"

#include <algorithm>
#include <string_view>

#include "core/BaseValue.h"
#include "core/ExtraPrefKey.h"
#include "flow/GameController.h"
#include "items/ButtonItem.h"
#include "items/CanvasItem.h"
#include "platform/frame/Time.h"
#include "platform/object/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "presentation/AnnouncementQueue.h"
#include "ui/CanvasSettings.h"
#include "ui/CanvasTop.h"
#include "ui/TopBarLayout.h"
#include "upgrades/ButtonBooster.h"
#include "upgrades/ButtonUpgrade.h"
#include "upgrades/CanvasUpgrade.h"
#include "upgrades/PanelBooster.h"
#include "weapons/Gun.h"

namespace {

using Hint = CanvasHints::Hint;

constexpr std::string_view kKeys[CanvasHints::kCount] = {
    ExtraPrefKey::KEY_HINT_AIM, ExtraPrefKey::KEY_HINT_UPGRADE, ExtraPrefKey::KEY_HINT_ITEM,
    ExtraPrefKey::KEY_HINT_BOSS, ExtraPrefKey::KEY_HINT_BOOSTER};
constexpr Texts::Id kTexts[CanvasHints::kCount] = {Texts::Id::HintAim, Texts::Id::HintUpgrade, Texts::Id::HintItem,
                                                   Texts::Id::HintBoss, Texts::Id::HintBooster};

int Index(Hint h) { return static_cast<int>(h); }

constexpr float kGapUnderTheBar = 8.0f;  // canvas units

// The sum of the upgrade levels: it grows with every purchase. 64 bits: a save may hold levels
// as large as an int holds.
int64_t UpgradeLevels() {
    const CanvasUpgrade* u = CanvasUpgrade::instance;
    if (!u) return 0;
    int64_t sum = 0;
    for (const ButtonUpgrade* b : {u->buttonUpgradePower, u->buttonUpgradeReloadSpeed, u->buttonUpgradeOfflineEaring})
        if (b) sum += b->upgradeData.level;
    return sum;
}

bool AnyBoosterRunning() {
    const CanvasUpgrade* u = CanvasUpgrade::instance;
    if (!u) return false;
    for (const ButtonBooster* b : {u->buttonBoosterSpeed, u->buttonBoosterCooldown, u->buttonBoosterRevenue})
        if (b && b->isBoosterUsed) return true;
    return false;
}

}  // namespace

bool CanvasHints::Enabled() {
    return !PlayerPrefs::HasKey(ExtraPrefKey::KEY_SETTING_HINTS) ||
           PlayerPrefs::GetBool(ExtraPrefKey::KEY_SETTING_HINTS, true);
}

void CanvasHints::SetEnabled(bool on) { PlayerPrefs::SetBool(ExtraPrefKey::KEY_SETTING_HINTS, on); }

bool CanvasHints::Done(Hint hint) {
    const std::string_view key = kKeys[Index(hint)];
    return PlayerPrefs::HasKey(key) && PlayerPrefs::GetBool(key, false);
}

void CanvasHints::Start() { HideAll(); }

void CanvasHints::ReadPrefs() {
    const uint64_t revision = PlayerPrefs::Revision();
    if (prefsRead_ && revision == prefsRevision_) return;
    enabled_ = Enabled();
    for (int i = 0; i < kCount; ++i) done_[i] = Done(static_cast<Hint>(i));
    prefsRevision_ = revision;
    prefsRead_ = true;
}

void CanvasHints::HideAll() {
    for (Card& c : cards)
        if (c.card) c.card->SetActive(false);
    showing_ = Hint::Count;
}

bool CanvasHints::ScreenBusy() {
    // The queue's announcements (banners, popups, panels, the welcome card) and the player's
    // settings screens come first.
    if (!AnnouncementQueue::Showing().empty() || AnnouncementQueue::Waiting() > 0) return true;
    return CanvasSettings::instance && CanvasSettings::instance->anyOpen();
}

bool CanvasHints::Due(Hint hint) const {
    const GameController* gc = GameController::instance;
    if (!gc) return false;
    switch (hint) {
        case Hint::Aim:
            return true;
        case Hint::Upgrade: {
            const CanvasUpgrade* u = CanvasUpgrade::instance;
            if (!u) return false;
            for (const ButtonUpgrade* b : {u->buttonUpgradePower, u->buttonUpgradeReloadSpeed})
                if (b && b->upgradeData.currentPrice > 0 && gc->coin >= b->upgradeData.currentPrice) return true;
            return false;
        }
        case Hint::Item:
            return CanvasItem::instance && CanvasItem::instance->GetNumItemUnlocked() > 0;
        case Hint::Boss:
            // The level before a boss (every fifth level is one).
            return !gc->isBonus && (gc->currentLevel + 1) % 5 == 0;
        case Hint::Booster:
            return gc->diamond >= *std::min_element(BaseValue::diamond_booster.begin(),
                                                    BaseValue::diamond_booster.end());
        case Hint::Count:
            break;
    }
    return false;
}

bool CanvasHints::Fulfilled(Hint hint) const {
    const GameController* gc = GameController::instance;
    switch (hint) {
        case Hint::Aim:
            // A touch on the field hands the gun a point to shoot at.
            return Gun::instance && Gun::instance->_touchPos.x != Gun::kNoTouch;
        case Hint::Upgrade:
            return UpgradeLevels() > levelsAtShow_;
        case Hint::Item: {
            const CanvasItem* bar = CanvasItem::instance;
            if (!bar) return false;
            if (bar->isAutoUse) return true;
            for (const ButtonItem* b : bar->listBtnItem)
                if (b && b->isItemWaiting) return true;
            return false;
        }
        case Hint::Boss:
            // Stays through the boss level itself.
            return gc && gc->currentLevel > gameLevelAtShow_ + 1;
        case Hint::Booster: {
            const CanvasUpgrade* u = CanvasUpgrade::instance;
            const bool panelOpen = u && u->panelBooster && u->panelBooster->gameObject().activeSelf();
            return panelOpen || AnyBoosterRunning();
        }
        case Hint::Count:
            break;
    }
    return false;
}

void CanvasHints::PlaceUnderTheBar(GameObject& card) const {
    UIRect* rect = card.GetComponent<UIRect>();
    if (!rect || !CanvasTop::instance) return;
    const TopBarLayout* layout = CanvasTop::instance->gameObject().GetComponent<TopBarLayout>();
    if (!layout) return;
    // The card may be scaled down to the canvas's width, about its centre.
    const float halfHeight = rect->sizeDelta().y * card.transform().localScale().y / 2.0f;
    glm::vec2 p = rect->anchoredPosition();
    p.y = -(layout->BarHeight() + kGapUnderTheBar + halfHeight);
    rect->SetAnchoredPosition(p);
}

void CanvasHints::Show(Hint hint) {
    Card& c = cards[Index(hint)];
    if (!c.card) return;
    PlaceUnderTheBar(*c.card);
    if (c.text) c.text->SetText(std::string(Texts::Get(kTexts[Index(hint)])));
    c.card->SetActive(true);
    if (timed_ != hint) {
        timed_ = hint;
        secondsShown_ = 0.0f;
    }
    showing_ = hint;
    levelsAtShow_ = UpgradeLevels();
    gameLevelAtShow_ = GameController::instance ? GameController::instance->currentLevel : 0;
}

void CanvasHints::Finish(Hint hint) {
    PlayerPrefs::SetBool(kKeys[Index(hint)], true);
    if (GameObject* card = cards[Index(hint)].card) card->SetActive(false);
    if (showing_ == hint) showing_ = Hint::Count;
}

void CanvasHints::Tap(Hint hint) {
    if (showing_ == hint) Finish(hint);
}

void CanvasHints::LateUpdate() {
    ReadPrefs();
    if (!enabled_) {
        if (showing_ != Hint::Count) HideAll();
        return;
    }
    if (showing_ != Hint::Count) {
        if (Fulfilled(showing_)) {
            Finish(showing_);
        } else if (ScreenBusy()) {
            // Something else came up: put away until the screen is free again.
            HideAll();
        } else if ((secondsShown_ += Time::deltaTime()) >= kSecondsShown) {
            Finish(showing_);
        } else if (GameObject* card = cards[Index(showing_)].card) {
            PlaceUnderTheBar(*card);  // the screen may have changed its shape
        }
        return;
    }
    if (ScreenBusy()) return;
    for (int i = 0; i < kCount; ++i) {
        const Hint h = static_cast<Hint>(i);
        if (done_[i] || !Due(h)) continue;
        // Already done when it comes due (automatic items on, a booster bought): nothing to explain.
        if ((h == Hint::Item || h == Hint::Booster) && Fulfilled(h)) {
            PlayerPrefs::SetBool(kKeys[i], true);
            continue;
        }
        Show(h);
        return;
    }
}
