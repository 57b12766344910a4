/*
 * Drives the four booster buttons as a group, opens the purchase panel above the pressed one and
 * carries out a booster once it is due. The video methods only ask AdsControl for a video; the
 * effect itself comes from StartBooster, which picks the start method for the type. Timed boosters
 * hand the countdown and factor to their ButtonBooster, and sounds and effects are added here. A
 * time warp has no countdown: it turns hours into a coin amount and passes that to the popup.
 * Missing buttons and controllers are skipped.
 */
#include "upgrades/CanvasBooster.h"

#include <array>

#include "core/BaseValue.h"
#include "core/Money.h"
#include "flow/GameController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "presentation/SoundController.h"
#include "ui/AdsControl.h"
#include "ui/CanvasPopUp.h"
#include "ui/CanvasTop.h"
#include "upgrades/ButtonBooster.h"
#include "upgrades/PanelBooster.h"
#include "upgrades/TimeWarpButton.h"
#include "weapons/Gun.h"
#include "weapons/Tank.h"

namespace {

// One item's part in the time warp: coinsPerHit once every reloadSeconds, so an item with 30
// seconds counts 3600 / 30 = 120 hits an hour.
struct ItemEarning {
    int64_t coinsPerHit;
    int32_t reloadSeconds;
};

// Items 1 … 7 in order.
constexpr std::array<ItemEarning, 7> kItemEarnings = {{
    {BaseValue::coin_per_item1_hit, BaseValue::item1_reload_time},
    {BaseValue::coin_per_item2_hit, BaseValue::item2_reload_time},
    {BaseValue::coin_per_item3_hit, BaseValue::item3_reload_time},
    {BaseValue::coin_per_item4_hit, BaseValue::item4_reload_time},
    {BaseValue::coin_per_item5_hit, BaseValue::item5_reload_time},
    {BaseValue::coin_per_item6_hit, BaseValue::item6_reload_time},
    {BaseValue::coin_per_item7_hit, BaseValue::item7_reload_time},
}};

void PlayButtonSound() {
    if (SoundController::instance) SoundController::instance->PlaySoundButtonDefault();
}

}  // namespace

// The order is part of the contract: LoadBoosterData pairs these entries with listBoosterValue by
// index. Entries can be null, so loops over them test each one.
std::vector<ButtonBooster*> CanvasBooster::Buttons() const {
    return {buttonBoosterSpeed, buttonBoosterTimeWarp, buttonBoosterCooldown, buttonBoosterRevenue};
}

// Null for a type without a button, and also when the button was not set.
ButtonBooster* CanvasBooster::ButtonOf(BoosterType type) const {
    switch (type) {
        case BoosterType::Speed: return buttonBoosterSpeed;
        case BoosterType::TimeWarp: return buttonBoosterTimeWarp;
        case BoosterType::Cooldown: return buttonBoosterCooldown;
        case BoosterType::Revenue: return buttonBoosterRevenue;
        default: return nullptr;
    }
}

// --- Load, save, reset ------------------------------------------------------------------------

void CanvasBooster::LoadGameConfigData() {
    // In the order of Buttons(). The second value is in hours for the time warp, the others are in
    // seconds.
    listBoosterValue = {BaseValue::booster_value1, BaseValue::booster_value2, BaseValue::booster_value3,
                        BaseValue::booster_value4};
}

void CanvasBooster::LoadBoosterData() {
    LoadGameConfigData();
    const std::vector<ButtonBooster*> buttons = Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        // The amount goes first, because the button's LoadBoosterData cuts the stored time down to
        // the usageTime set here.
        buttons[i]->SetBoosterValue(listBoosterValue[i]);
        buttons[i]->LoadBoosterData();
    }
}

// The time warp is in the loop too, but SaveRemainingTime stores nothing for it.
void CanvasBooster::SaveBoosterData() {
    for (ButtonBooster* b : Buttons())
        if (b) b->SaveRemainingTime();
}

void CanvasBooster::ResetBoosterData() {
    for (ButtonBooster* b : Buttons())
        if (b) b->ResetBooster();
}

void CanvasBooster::ShowEffect() {
    for (ButtonBooster* b : Buttons())
        if (b) b->ShowEffect();
}

// --- The purchase panel -----------------------------------------------------------------------

void CanvasBooster::ShowPanelBooster(BoosterType type) {
    Log::Debug("ShowPanelBooster");
    PlayButtonSound();
    if (!panelBooster) return;
    GameObject& panel = panelBooster->gameObject();
    // A second press on the same booster closes the panel. A press on another one while it is open
    // falls through, and the open panel is filled and moved for the new type.
    if (panel.activeSelf() && panelBooster->type == type) {
        HidePanelBooster();
        return;
    }
    panel.SetActive(true);
    if (panelBooster->overlay) panelBooster->overlay->SetActive(true);
    const int32_t price = panelBooster->Price(type);
    // A missing AdsControl or GameController counts as no video or not enough diamonds, so the
    // panel still opens with that way of paying marked unavailable.
    const bool videoReady = AdsControl::instance && AdsControl::instance->GetRewardAvailable();
    const bool enoughDiamond = GameController::instance && GameController::instance->diamond >= price;
    panelBooster->InitValue(videoReady, enoughDiamond, type);
    // Above the pressed button: its x (and z), the panel's own y. Both share a parent and an
    // anchor, so the local x is the same place on screen.
    if (ButtonBooster* button = ButtonOf(type)) {
        // With the button at (120, 40, 0) and the panel at (0, 200, 0), the panel moves to (120,
        // 200, 0).
        const glm::vec3 at = button->transform().localPosition();
        const glm::vec3 own = panel.transform().localPosition();
        panel.transform().SetLocalPosition(glm::vec3(at.x, own.y, at.z));
    }
}

void CanvasBooster::HidePanelBooster() {
    if (panelBooster) panelBooster->Close();
}

// --- Starting a booster -----------------------------------------------------------------------

void CanvasBooster::StartSpeedBooster() {
    Log::Debug("StartSpeedBooster");
    // The button sets the factor and the countdown but shows no effect, so the lightning is
    // started separately.
    if (buttonBoosterSpeed) buttonBoosterSpeed->StartBooster();
    if (Tank::instance) Tank::instance->ShowEffectLightning();
}

void CanvasBooster::StartCooldownReducer() {
    Log::Debug("StartCooldownReducer");
    if (SoundController::instance) SoundController::instance->PlaySoundCooldown();
    if (buttonBoosterCooldown) buttonBoosterCooldown->StartBooster();
    // The item bar shows its recharge effect and cuts the running recharges here once it exists.
}

void CanvasBooster::StartMoneyBooster() {
    Log::Debug("StartMoneyBooster");
    if (SoundController::instance) SoundController::instance->PlaySoundMoneyBooster();
    if (buttonBoosterRevenue) buttonBoosterRevenue->StartBooster();
    // Shown here because the button's StartBooster only doubles the money factor; SetFactor hides
    // it again when the run ends.
    if (CanvasTop::instance) CanvasTop::instance->ShowMoneyBoosterEffect();
}

void CanvasBooster::GetTimeWarp() {
    Log::Debug("GetTimeWarp");
    if (SoundController::instance) SoundController::instance->PlaySoundTimeWarp();
    GameController* gc = GameController::instance;
    if (!gc || !gc->canvasPopUp) return;
    // Uses the same value that LoadGameConfigData gives the time-warp button, so label and payout
    // agree on the hours. No coins are added here; the amount goes to the popup.
    gc->canvasPopUp->AnimateTextTimeWarp(GetMoneyAfterTimeWarp(BaseValue::booster_value2));
}

void CanvasBooster::StartBooster(BoosterType type) {
    switch (type) {
        case BoosterType::Speed: StartSpeedBooster(); break;
        case BoosterType::TimeWarp: GetTimeWarp(); break;
        case BoosterType::Cooldown: StartCooldownReducer(); break;
        case BoosterType::Revenue: StartMoneyBooster(); break;
        default: break;
    }
}

// --- The time warp's amount ---------------------------------------------------------------------

int64_t CanvasBooster::GetMoneyAfterTimeWarp(double hours) const {
    // Without a controller the first level's rate applies. Without a gun the reload speed is 0,
    // which makes the shooting part 0.
    const int32_t level = GameController::instance ? GameController::instance->currentLevel : 1;
    const double reload = Gun::instance ? Gun::instance->reloadSpeed : 0.0;
    // The item bar reports its unlocked items once it exists; until then none count.
    const int32_t items = 0;
    return TimeWarpMoney(level, reload, items, hours);
}

// Adds a quarter of the coins the gun would earn in that time to the items' earnings, then halves
// the sum. With c * coin_per_hit = 10, a reload speed of 2, no items and 3 hours: 2 * 10 * 3 *
// 3600 * 0.25 = 54000, halved to 27000.
int64_t CanvasBooster::TimeWarpMoney(int32_t level, double reloadSpeed, int32_t itemsUnlocked, double hours) {
    // Written as a negated test so that NaN returns 0 as well, along with zero and negative hours.
    if (!(hours > 0.0)) return 0;
    const int64_t c = BaseValue::GetCoefLevel_2(level);
    const double base = reloadSpeed * static_cast<double>(c * BaseValue::coin_per_hit) * hours * 3600.0 * 0.25;
    double items = 0.0;
    // Held to 0 … 7, the size of kItemEarnings, so a count outside that range cannot index past
    // the table.
    const int32_t n = itemsUnlocked < 0 ? 0 : (itemsUnlocked > 7 ? 7 : itemsUnlocked);
    for (int32_t k = 0; k < n; ++k) {
        const ItemEarning& e = kItemEarnings[static_cast<std::size_t>(k)];
        // The division is done in double, so a reload time that does not divide evenly loses
        // nothing. With c = 1, 5 coins per hit, 30 seconds and 3 hours: 3600 * 5 * 3 / 30 = 1800,
        // before the final halving.
        items += static_cast<double>(c * 3600 * e.coinsPerHit) * hours / static_cast<double>(e.reloadSeconds);
    }
    return Money::FromDouble((base + items) * 0.5);
}

// --- Video requests ---------------------------------------------------------------------------

void CanvasBooster::RequestVideo(BoosterType type) {
    // Nothing starts here: the type goes along with the request, so the booster it is for stays
    // known.
    PlayButtonSound();
    if (AdsControl::instance) AdsControl::instance->ShowRewardBasedVideo(type);
}

void CanvasBooster::SpeedBooster() { RequestVideo(BoosterType::Speed); }
void CanvasBooster::TimeWarp() { RequestVideo(BoosterType::TimeWarp); }
void CanvasBooster::CooldownReducer() { RequestVideo(BoosterType::Cooldown); }
void CanvasBooster::MoneyBooster() { RequestVideo(BoosterType::Revenue); }

// --- Button states ----------------------------------------------------------------------------

void CanvasBooster::CheclAllButtonBoosterInteraction() {
    for (ButtonBooster* b : Buttons()) {
        if (!b) continue;
        // SetButtonActive(true) is ignored on a running booster, so that one is run again from its
        // stored time instead.
        if (b->isBoosterUsed)
            b->ResumeBooster();
        else
            b->SetButtonActive(true);
    }
}

void CanvasBooster::UpdateAllButtonBoosterInteraction() {
    const bool ready = AdsControl::instance && AdsControl::instance->GetRewardAvailable();
    // Running boosters need no test: true is ignored for them, and false leaves them dimmed with
    // the time left showing.
    for (ButtonBooster* b : Buttons())
        if (b) b->SetButtonActive(ready);
}

void CanvasBooster::UpdateAllButtonBoosterInteraction(bool isRewardReady) {
    for (ButtonBooster* b : Buttons()) {
        // Running timed boosters are passed over, as RunFor has already dimmed them. The time warp
        // is not, since it has no countdown to protect.
        if (!b || (b != buttonBoosterTimeWarp && b->isBoosterUsed)) continue;
        b->SetButtonActive(isRewardReady);
    }
}

// Changes only the look and the input: isBoosterUsed stays, so running boosters keep counting down
// and keep their factor.
void CanvasBooster::DisableAllButtonBoosterInteraction() {
    for (ButtonBooster* b : Buttons())
        if (b) b->SetButtonActive(false);
}

// Boosters still running stay dimmed, because SetButtonActive refuses to enable them until
// ResetBooster clears their flag.
void CanvasBooster::EnableAllButtonBoosterInteraction() {
    for (ButtonBooster* b : Buttons())
        if (b) b->SetButtonActive(true);
}
