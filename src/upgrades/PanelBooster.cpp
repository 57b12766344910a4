#include "upgrades/PanelBooster.h"

#include <string>

#include "core/BaseValue.h"
#include "core/Texts.h"
#include "flow/Wallet.h"
#include "flow/Statistics.h"
#include "platform/ui/Button.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/AdsControl.h"
#include "upgrades/CanvasUpgrade.h"

void PanelBooster::Awake() {
    if (btnUseDiamond) btnUseDiamond->AddClickListener([this] { BuyBooster(); });
    if (btnWatchAds) btnWatchAds->AddClickListener([this] { WatchAds(); });
}

void PanelBooster::OnEnable() { LoadDiamondBoosterValue(); }

void PanelBooster::LoadDiamondBoosterValue() { diamond_booster = BaseValue::diamond_booster; }

int32_t PanelBooster::Price(BoosterType t) const {
    switch (t) {
        case BoosterType::Speed:
        case BoosterType::TimeWarp:
        case BoosterType::Cooldown:
        // The index is the enum value less one, so the four boosters must keep the values 1 to 4
        // and the price list must follow that order: value 3 reads entry 2.
        case BoosterType::Revenue: return diamond_booster[static_cast<std::size_t>(static_cast<int32_t>(t) - 1)];
        default: return 5;
    }
}

void PanelBooster::InitValue(bool isRewardLoaded, bool isEnoughDiamond, BoosterType t) {
    if (btnWatchAds) btnWatchAds->SetInteractable(isRewardLoaded);
    if (btnUseDiamond) btnUseDiamond->SetInteractable(isEnoughDiamond);
    type = t;
    UpdateUI(t);
}

void PanelBooster::UpdateUI(BoosterType t) {
    if (txtNumOfDiamond) txtNumOfDiamond->SetText(std::to_string(Price(t)));
    if (txtHeader) txtHeader->SetText(Header(t));
}

std::string PanelBooster::Header(BoosterType t) {
    using Id = Texts::Id;
    auto with = [](Id id, int32_t n) {
        std::string text(Texts::Get(id));
        text.replace(text.find("{0}"), 3, std::to_string(n));
        return text;
    };
    auto lasting = [&](Id name, int32_t seconds) {
        return std::string(Texts::Get(name)) + "\n" + with(Id::BoosterForMinutes, seconds / 60);
    };
    switch (t) {
        case BoosterType::Speed: return lasting(Id::BoosterSpeed, BaseValue::booster_value1);
        case BoosterType::Cooldown: return lasting(Id::BoosterCooldown, BaseValue::booster_value3);
        case BoosterType::Revenue: return lasting(Id::BoosterRevenue, BaseValue::booster_value4);
        case BoosterType::TimeWarp:
            return with(Id::BoosterTimeWarp, BaseValue::booster_value2) + "\n" +
                   std::string(Texts::Get(Id::BoosterAtOnce));
        default: return "";
    }
}

void PanelBooster::BuyBooster() {
    Wallet* wallet = Wallet::instance;
    const int32_t price = Price(type);
    if (!wallet || !wallet->SpendDiamonds(price)) return;
    Statistics::Note(Stat::DiamondsSpent, price);
    if (CanvasUpgrade::instance) CanvasUpgrade::instance->StartBooster(type);
    Close();
}

void PanelBooster::WatchAds() {
    if (AdsControl::instance) AdsControl::instance->ShowRewardBasedVideo(type);
    Close();
}

// The overlay behind the panel goes with it: left on its own it would swallow the next tap.
void PanelBooster::Close() {
    gameObject().SetActive(false);
    if (overlay) overlay->SetActive(false);
}
