#include "upgrades/CanvasUpgrade.h"

#include <algorithm>
#include <array>

#include "core/BaseValue.h"
#include "core/ExtraPrefKey.h"
#include "core/Saturating.h"
#include "flow/GameController.h"
#include "flow/Statistics.h"
#include "items/CanvasItem.h"
#include "platform/object/GameObject.h"
#include "platform/frame/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/object/Transform.h"
#include "platform/ui/UIRect.h"
#include "presentation/SoundController.h"
#include "ui/AdsControl.h"
#include "ui/CanvasPopUp.h"
#include "ui/CanvasTop.h"
#include "upgrades/ButtonBooster.h"
#include "upgrades/ButtonUpgrade.h"
#include "upgrades/PanelBooster.h"
#include "upgrades/TimeWarpButton.h"
#include "weapons/Gun.h"
#include "weapons/Tank.h"

namespace {
// The three upgrade buttons in the order the panel loads them; a missing one is skipped.
std::array<ButtonUpgrade*, 3> Buttons(const CanvasUpgrade& c) {
    return {c.buttonUpgradePower, c.buttonUpgradeReloadSpeed, c.buttonUpgradeOfflineEaring};
}
}  // namespace

void CanvasUpgrade::LoadUpgradeData() {
    for (ButtonUpgrade* b : Buttons(*this))
        if (b) b->LoadUpgradeData();
    LoadBuyAmount();
}

void CanvasUpgrade::SaveUpgradeData() {
    for (ButtonUpgrade* b : Buttons(*this))
        if (b) b->SaveUpgradeData();
}

void CanvasUpgrade::ResetUpgradeData() {
    for (ButtonUpgrade* b : Buttons(*this))
        if (b) b->ResetUpgrade();
}

void CanvasUpgrade::UpdateAllButtonUpgradeInteraction(double coin) {
    for (ButtonUpgrade* b : Buttons(*this))
        if (b) b->UpdateButtonInteration(coin);
}

// Reads the balance at the moment of the call, so it has to run after any purchase. Without a
// GameController the buttons keep their present state.
void CanvasUpgrade::RefreshWithCoins() {
    if (GameController::instance)
        UpdateAllButtonUpgradeInteraction(static_cast<double>(GameController::instance->coin));
}

// The purchase comes before the refresh, otherwise the buttons would be judged by the coins held
// before paying. A null button buys nothing but still refreshes the others.
void CanvasUpgrade::Buy(ButtonUpgrade* button) {
    if (button) button->BuyUpgrade();
    RefreshWithCoins();
}

void CanvasUpgrade::UpgradePower() { Buy(buttonUpgradePower); }
void CanvasUpgrade::UpgradeReloadSpeed() { Buy(buttonUpgradeReloadSpeed); }
void CanvasUpgrade::UpgradeOfflineEarning() { Buy(buttonUpgradeOfflineEaring); }

// There is no bullet-speed button; its handler only refreshes the others.
void CanvasUpgrade::UpgradeBulletSpeed() { RefreshWithCoins(); }

// --- Boosters -----------------------------------------------------------------------------------

namespace {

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

constexpr float kPanelGap = 12.0f;  // canvas units between a booster button and its panel

void PlayButtonSound() {
    if (SoundController::instance) SoundController::instance->PlaySoundButtonDefault();
}

}  // namespace

// The order is a contract with listBoosterValue: LoadBoosterData pairs the two by index, so a
// change here needs the same change in LoadGameConfigData.
std::array<ButtonBooster*, 4> CanvasUpgrade::BoosterButtons() const {
    return {buttonBoosterSpeed, buttonBoosterTimeWarp, buttonBoosterCooldown, buttonBoosterRevenue};
}

ButtonBooster* CanvasUpgrade::ButtonOf(BoosterType type) const {
    switch (type) {
        case BoosterType::Speed: return buttonBoosterSpeed;
        case BoosterType::TimeWarp: return buttonBoosterTimeWarp;
        case BoosterType::Cooldown: return buttonBoosterCooldown;
        case BoosterType::Revenue: return buttonBoosterRevenue;
        default: return nullptr;
    }
}

// --- Load, save, reset ------------------------------------------------------------------------

void CanvasUpgrade::LoadGameConfigData() {
    listBoosterValue = {BaseValue::booster_value1, BaseValue::booster_value2, BaseValue::booster_value3,
                        BaseValue::booster_value4};
}

// The values are filled in first because the loop indexes listBoosterValue, which starts out
// empty. The time-warp button takes its value like the others, but its LoadBoosterData override
// does nothing.
void CanvasUpgrade::LoadBoosterData() {
    LoadGameConfigData();
    const std::array<ButtonBooster*, 4> buttons = BoosterButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        buttons[i]->SetBoosterValue(listBoosterValue[i]);
        buttons[i]->LoadBoosterData();
    }
}

void CanvasUpgrade::SaveBoosterData() {
    for (ButtonBooster* b : BoosterButtons())
        if (b) b->SaveRemainingTime();
}

void CanvasUpgrade::ResetBoosterData() {
    for (ButtonBooster* b : BoosterButtons())
        if (b) b->ResetBooster();
}

void CanvasUpgrade::ShowEffect() {
    for (ButtonBooster* b : BoosterButtons())
        if (b) b->ShowEffect();
}

// --- The purchase panel -----------------------------------------------------------------------

void CanvasUpgrade::ShowPanelBooster(BoosterType type) {
    Log::Debug("ShowPanelBooster");
    PlayButtonSound();
    if (!panelBooster) return;
    GameObject& panel = panelBooster->gameObject();
    // A second press on the same booster closes the panel. A press on a different one while the
    // panel is open falls through and re-aims it at the new type.
    if (panel.activeSelf() && panelBooster->type == type) {
        HidePanelBooster();
        return;
    }
    // Activation comes before the price is read because the panel's OnEnable is what reloads the
    // diamond prices.
    panel.SetActive(true);
    if (panelBooster->overlay) panelBooster->overlay->SetActive(true);
    const int32_t price = panelBooster->Price(type);
    // With no AdsControl the video counts as not ready, and with no GameController the diamonds
    // count as too few, so the matching choice is disabled rather than failing on a null pointer.
    const bool videoReady = AdsControl::instance && AdsControl::instance->GetRewardAvailable();
    const bool enoughDiamond = GameController::instance && GameController::instance->diamond >= price;
    panelBooster->InitValue(videoReady, enoughDiamond, type);
    // Above the pressed button: its x (and z). The panel stands beside the button's place in the
    // strip, with the same anchor, so the place's local x is the same place on screen. The strip
    // puts the buttons in a row of their own on narrow windows, so the panel's height follows the
    // button's row rather than staying put.
    const Transform* place = nullptr;
    // The climb stops at the ancestor that shares the panel's parent, since only then are the two
    // local positions comparable. If there is no such ancestor it ends at null, and the panel
    // opens wherever it last stood.
    if (ButtonBooster* button = ButtonOf(type)) place = &button->transform();
    while (place && place->parent() != panel.transform().parent()) place = place->parent();
    const UIRect* placeRect = place ? place->gameObject().GetComponent<UIRect>() : nullptr;
    const UIRect* panelRect = panel.GetComponent<UIRect>();
    if (placeRect && panelRect) {
        const glm::vec3 at = place->localPosition();
        // Distance from centre to centre: half of each height plus the gap. A button place 100
        // high and a panel 200 high give 150 + 12 = 162.
        const float lift = (placeRect->sizeDelta().y + panelRect->sizeDelta().y) * 0.5f + kPanelGap;
        // Over the last button the panel would hang past the strip's end (and the screen's): it
        // stops at the edge.
        float x = at.x;
        const Transform* strip = panel.transform().parent();
        if (const UIRect* stripRect = strip ? strip->gameObject().GetComponent<UIRect>() : nullptr) {
            const float half = panelRect->sizeDelta().x * 0.5f;
            // Keeps the panel's centre at least half its width from both ends: a panel 300 wide in
            // a strip 1000 wide stays between 150 and 850. The inner max matters when the strip is
            // narrower than the panel, because std::clamp is undefined if its lower bound exceeds
            // the upper one.
            x = std::clamp(x, half, std::max(half, stripRect->sizeDelta().x - half));
        }
        panel.transform().SetLocalPosition(glm::vec3(x, at.y + lift, at.z));
    }
}

void CanvasUpgrade::HidePanelBooster() {
    if (panelBooster) panelBooster->Close();
}

// --- Starting a booster -----------------------------------------------------------------------

void CanvasUpgrade::StartSpeedBooster() {
    Log::Debug("StartSpeedBooster");
    Statistics::Note(Stat::BoostersBought);
    if (buttonBoosterSpeed) buttonBoosterSpeed->StartBooster();
    if (Tank::instance) Tank::instance->ShowEffectLightning();
}

void CanvasUpgrade::StartCooldownReducer() {
    Log::Debug("StartCooldownReducer");
    Statistics::Note(Stat::BoostersBought);
    if (SoundController::instance) SoundController::instance->PlaySoundCooldown();
    if (buttonBoosterCooldown) buttonBoosterCooldown->StartBooster();
    if (CanvasItem::instance) {
        CanvasItem::instance->ShowCooldownEffect();
        CanvasItem::instance->ReduceRemainingTime();
    }
}

void CanvasUpgrade::StartMoneyBooster() {
    Log::Debug("StartMoneyBooster");
    Statistics::Note(Stat::BoostersBought);
    if (SoundController::instance) SoundController::instance->PlaySoundMoneyBooster();
    if (buttonBoosterRevenue) buttonBoosterRevenue->StartBooster();
    if (CanvasTop::instance) CanvasTop::instance->ShowMoneyBoosterEffect();
}

void CanvasUpgrade::GetTimeWarp() {
    Log::Debug("GetTimeWarp");
    Statistics::Note(Stat::BoostersBought);
    if (SoundController::instance) SoundController::instance->PlaySoundTimeWarp();
    GameController* gc = GameController::instance;
    if (!gc || !gc->canvasPopUp) return;
    gc->canvasPopUp->AnimateTextTimeWarp(GetMoneyAfterTimeWarp(BaseValue::booster_value2));
}

// PanelBooster::BuyBooster calls this after the diamonds have been taken, so nothing here checks
// or charges a price.
void CanvasUpgrade::StartBooster(BoosterType type) {
    switch (type) {
        case BoosterType::Speed: StartSpeedBooster(); break;
        case BoosterType::TimeWarp: GetTimeWarp(); break;
        case BoosterType::Cooldown: StartCooldownReducer(); break;
        case BoosterType::Revenue: StartMoneyBooster(); break;
        default: break;
    }
}

// --- The time warp's amount ---------------------------------------------------------------------

int64_t CanvasUpgrade::GetMoneyAfterTimeWarp(double hours) const {
    const int32_t level = GameController::instance ? GameController::instance->currentLevel : 1;
    const double reload = Gun::instance ? Gun::instance->reloadSpeed : 0.0;
    const int32_t items = CanvasItem::instance ? CanvasItem::instance->GetNumItemUnlocked() : 0;
    return TimeWarpMoney(level, reload, items, hours);
}

int64_t CanvasUpgrade::TimeWarpMoney(int32_t level, double reloadSpeed, int32_t itemsUnlocked, double hours) {
    // Written as a negated comparison so that NaN hours are turned away together with zero and
    // negative ones.
    if (!(hours > 0.0)) return 0;
    const int64_t c = BaseValue::GetCoefLevel_2(level);
    // Shots per second times coins per shot times seconds, then a quarter. With reloadSpeed 2, 10
    // coins per shot and 1 hour this is 2 * 10 * 3600 * 0.25 = 18000.
    const double base = reloadSpeed * static_cast<double>(c * BaseValue::coin_per_hit) * hours * 3600.0 * 0.25;
    double items = 0.0;
    // Clamped to the table's size so the index below stays in bounds; a negative count adds no
    // items.
    const int32_t n = itemsUnlocked < 0 ? 0 : (itemsUnlocked > 7 ? 7 : itemsUnlocked);
    for (int32_t k = 0; k < n; ++k) {
        const ItemEarning& e = kItemEarnings[static_cast<std::size_t>(k)];
        // Coins per recharge times the recharges that fit into the time. With c = 1, 50 coins and
        // 60 seconds, one hour gives 3600 * 50 / 60 = 3000. Together with a gun share of 18000
        // that makes 21000, and the halving below leaves 10500.
        items += static_cast<double>(c * 3600 * e.coinsPerHit) * hours / static_cast<double>(e.reloadSeconds);
    }
    const double amount = (base + items) * 0.5;
    return amount > 0.0 ? Saturating::ToInt64(amount) : 0;  // NaN and negative amounts pay nothing
}

// --- Video requests ---------------------------------------------------------------------------

void CanvasUpgrade::RequestVideo(BoosterType type) {
    PlayButtonSound();
    // Only the request is made here; the booster is not started. The type travels with it so that
    // AdsControl knows which booster the video is for.
    if (AdsControl::instance) AdsControl::instance->ShowRewardBasedVideo(type);
}

void CanvasUpgrade::SpeedBooster() { RequestVideo(BoosterType::Speed); }
void CanvasUpgrade::TimeWarp() { RequestVideo(BoosterType::TimeWarp); }
void CanvasUpgrade::CooldownReducer() { RequestVideo(BoosterType::Cooldown); }
void CanvasUpgrade::MoneyBooster() { RequestVideo(BoosterType::Revenue); }

// --- Button states ----------------------------------------------------------------------------

// A running booster keeps the time it has: going back to the last saved time would hand out
// up to a minute of free booster time at every request without a video.
void CanvasUpgrade::CheclAllButtonBoosterInteraction() {
    for (ButtonBooster* b : BoosterButtons()) {
        if (!b) continue;
        b->SetButtonActive(!b->isBoosterUsed);
    }
}

// Applies the video state to every button that is set, including boosters in use. The overload
// that takes a flag leaves those alone.
void CanvasUpgrade::UpdateAllButtonBoosterInteraction() {
    const bool ready = AdsControl::instance && AdsControl::instance->GetRewardAvailable();
    for (ButtonBooster* b : BoosterButtons())
        if (b) b->SetButtonActive(ready);
}

void CanvasUpgrade::UpdateAllButtonBoosterInteraction(bool isRewardReady) {
    for (ButtonBooster* b : BoosterButtons()) {
        // A booster in use keeps its present state. The time warp is exempt from that rule because
        // it pays at once, so its flag must not hold the button back.
        if (!b || (b != buttonBoosterTimeWarp && b->isBoosterUsed)) continue;
        b->SetButtonActive(isRewardReady);
    }
}

void CanvasUpgrade::DisableAllButtonBoosterInteraction() {
    for (ButtonBooster* b : BoosterButtons())
        if (b) b->SetButtonActive(false);
}

// Does not look at isBoosterUsed or at the video state, so buttons of boosters in use are switched
// on as well.
void CanvasUpgrade::EnableAllButtonBoosterInteraction() {
    for (ButtonBooster* b : BoosterButtons())
        if (b) b->SetButtonActive(true);
}

// --- Buy amount ---------------------------------------------------------------------------------

std::string CanvasUpgrade::BuyAmountLabel(int32_t amount) {
    return amount > 0 ? "x" + std::to_string(amount) : "MAX";
}

void CanvasUpgrade::LoadBuyAmount() {
    buyAmount = 1;
    if (PlayerPrefs::HasKey(ExtraPrefKey::KEY_SETTING_BUY_AMOUNT)) {
        const int32_t stored = PlayerPrefs::GetInt(ExtraPrefKey::KEY_SETTING_BUY_AMOUNT, 1);
        if (std::find(kBuyAmounts.begin(), kBuyAmounts.end(), stored) != kBuyAmounts.end()) buyAmount = stored;
    }
    ApplyBuyAmount();
}

void CanvasUpgrade::CycleBuyAmount() {
    PlayButtonSound();
    const auto at = std::find(kBuyAmounts.begin(), kBuyAmounts.end(), buyAmount);
    buyAmount = at == kBuyAmounts.end() || at + 1 == kBuyAmounts.end() ? kBuyAmounts.front() : *(at + 1);
    PlayerPrefs::SetInt(ExtraPrefKey::KEY_SETTING_BUY_AMOUNT, buyAmount);
    ApplyBuyAmount();
}

void CanvasUpgrade::ApplyBuyAmount() {
    if (txtBuyAmount) txtBuyAmount->SetText(BuyAmountLabel(buyAmount));
    for (ButtonUpgrade* b : Buttons(*this)) {
        if (!b) continue;
        b->levelsPerTap = buyAmount;
        b->UpdateText();
    }
}
