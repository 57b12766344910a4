#include "upgrades/ButtonUpgrade.h"

#include <cstdint>
#include <limits>
#include <string>

#include "core/BaseValue.h"
#include "core/Saturating.h"
#include "core/Utilities.h"
#include "flow/GameController.h"
#include "grid/UpgradeLevelArrowPooler.h"
#include "platform/ui/Button.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/frame/Log.h"
#include "platform/ui/Text.h"
#include "platform/object/Transform.h"
#include "platform/ui/UIRect.h"
#include "presentation/SoundController.h"
#include "upgrades/UpgradeArrow.h"
#include "weapons/Gun.h"

namespace {

// A pressed button also sinks a little under the finger.
constexpr float kPressedScale = 0.96f;

// The controller holds the coins and the save data; without it the step is skipped.
GameController* Controller() {
    if (!GameController::instance) Log::Error("GameController not found!!!");
    return GameController::instance;
}

// The highest level of an upgrade: bullet speed and reload speed have their own, the others end
// where the level count does (a damaged save can put them there; one more would not fit).
int32_t LimitOf(UpgradeType type) {
    switch (type) {
        case UpgradeType::BulletSpeed: return BaseValue::limit_upgrade_bulletspeed;
        case UpgradeType::ReloadSpeed: return BaseValue::limit_upgrade_reloadspeed;
        default: return std::numeric_limits<int32_t>::max();
    }
}

}  // namespace

void ButtonUpgrade::Awake() {
    if (!button) button = GetComponent<Button>();
    if (!button) return;
    // The overlay is the only darkening: the button's own tints stay plain.
    button->pressedColor = button->normalColor;
    button->disabledColor = button->normalColor;
    button->AddPointerDownListener([this] { Hover(); });
    button->AddPointerUpListener([this] { Release(); });
    button->AddPointerClickListener([this] { OnPointerClick(); });
}

bool ButtonUpgrade::interactable() const { return button && button->interactable(); }

void ButtonUpgrade::SetInteractable(bool on) {
    if (button) button->SetInteractable(on);
}

void ButtonUpgrade::ShowOverlay(bool on) {
    if (imgOverlay) imgOverlay->gameObject().SetActive(on);
}

void ButtonUpgrade::Dim() {
    SetInteractable(false);
    ShowOverlay(true);
}

bool ButtonUpgrade::overlayShown() const { return imgOverlay && imgOverlay->gameObject().activeSelf(); }

bool ButtonUpgrade::AtCap() const { return upgradeData.level >= LimitOf(upgradeType); }

ButtonUpgrade::Tap ButtonUpgrade::PlanTap(int64_t coins) const {
    // Up to `most` levels in a row, the same step the purchase takes (on a copy), while the
    // prices fit into `budget` (a price that does not grow from nothing ends the walk).
    auto walk = [this](int32_t most, int64_t budget) {
        UpgradeData next = upgradeData;
        Tap tap;
        while (tap.levels < most && next.level < LimitOf(upgradeType) && next.currentPrice > 0 &&
               next.currentPrice <= budget - tap.price) {
            tap.price += next.currentPrice;
            ++tap.levels;
            next.currentPrice = Saturating::ToInt64(BaseValue::CalculateNextCost(next, 0, upgradeType).nextCost);
        }
        return tap;
    };
    const Tap paid = walk(levelsPerTap > 0 ? levelsPerTap : std::numeric_limits<int32_t>::max(), coins);
    if (paid.levels > 0) return paid;
    return walk(levelsPerTap > 0 ? levelsPerTap : 1, Saturating::Max);
}

void ButtonUpgrade::UpdateText() {
    if (AtCap()) {
        // The price pill says there is nothing more to buy instead of standing empty.
        if (txtLevel) txtLevel->SetText("最高等级");
        if (txtPrice) txtPrice->SetText(std::string(kMaxPrice));
        return;
    }
    int64_t price = upgradeData.currentPrice;
    std::string level = "等级 " + std::to_string(upgradeData.level);
    if (levelsPerTap != 1) {
        const Tap tap = PlanTap(GameController::instance ? GameController::instance->coin : 0);
        price = tap.price;
        level += " +" + std::to_string(tap.levels);
    }
    if (txtLevel) txtLevel->SetText(level);
    if (txtPrice) txtPrice->SetText("O " + Utilities::getStringFromNumber(static_cast<double>(price), false));
}

void ButtonUpgrade::UpdateButtonInteration(double coin) {
    if (upgradeType == UpgradeType::BulletSpeed) {
        SetInteractable(false);
        return;
    }
    // A tap of several levels shows what the coins now buy.
    if (levelsPerTap != 1) UpdateText();
    // At its cap the button stays disabled as the purchase (or the load) left it.
    if (AtCap()) return;
    if (static_cast<double>(upgradeData.currentPrice) > coin) {
        Dim();
        return;
    }
    // A shown overlay on an enabled button is a press in progress: it stays.
    if (overlayShown() && !interactable()) ShowOverlay(false);
    SetInteractable(true);
}

void ButtonUpgrade::Hover() {
    ShowOverlay(true);
    transform().SetLocalScale(glm::vec3(kPressedScale, kPressedScale, 1.0f));
}

void ButtonUpgrade::Release() {
    transform().SetLocalScale(glm::vec3(1.0f));
    if (interactable()) ShowOverlay(false);
}

void ButtonUpgrade::OnPointerClick() {
    if (interactable()) return;
    if (SoundController::instance) SoundController::instance->PlaySoundButtonDisable();
}

void ButtonUpgrade::BuyUpgrade() {
    if (SoundController::instance) SoundController::instance->PlaySoundButtonUpgrade();
    GameController* gc = Controller();
    if (!gc) return;
    int32_t bought = 0;
    while ((levelsPerTap <= 0 || bought < levelsPerTap) && !AtCap() && gc->coin >= upgradeData.currentPrice) {
        BuyLevel(*gc);
        ++bought;
    }
    if (bought == 0) return;
    gc->UpdateTextCoin();
    UpdateText();
    AnimateEffect();
}

void ButtonUpgrade::BuyLevel(GameController& gc) {
    gc.coin -= upgradeData.currentPrice;
    const NextValue next = BaseValue::CalculateNextCost(upgradeData, 0, upgradeType);  // level + 1
    upgradeData.value = next.nextValue;
    // The single-precision product truncated toward zero, held at the largest price a 64-bit count
    // of coins can have.
    upgradeData.currentPrice = Saturating::ToInt64(next.nextCost);
    if (AtCap()) Dim();

    if (upgradeType == UpgradeType::OfflineEarning) {
        gc.UpdateOfflineEarningValue(upgradeData.value);
        return;
    }
    if (upgradeType == UpgradeType::ReloadSpeed) {
        // The levels that add a bullet start the rate again from a fixed value, which then grows
        // by its step per level as before.
        const int32_t level = upgradeData.level;
        if (gc.game.Num_of_time_reset() == 1) {
            if (level == BaseValue::level_add_bullet1) {
                upgradeData.value = BaseValue::basevalue_reloadspeed + 1.0;
            } else if (level == BaseValue::level_add_bullet2) {
                upgradeData.value = BaseValue::basevalue_reloadspeed + 3.0;
            }
        } else if (level == BaseValue::level_add_bullet1_tank2) {
            upgradeData.value = BaseValue::basevalue_reloadspeed_tank2 + 1.5;
        }
    }
    if (Gun::instance)
        Gun::instance->UpdateStat(upgradeData.value, upgradeType);
    else
        Log::Error("Gun not found!!!");
}

void ButtonUpgrade::SaveUpgradeData() {
    GameController* gc = Controller();
    if (!gc) return;
    GameData& game = gc->game;
    const int32_t level = upgradeData.level;
    const int64_t price = upgradeData.currentPrice;
    switch (upgradeType) {
        case UpgradeType::Power:
            game.SetUpgrade_power_level(level);
            game.SetUpgrade_power_price(price);
            break;
        case UpgradeType::BulletSpeed:
            game.SetUpgrade_bulletspeed_level(level);
            game.SetUpgrade_bulletspeed_price(price);
            break;
        case UpgradeType::ReloadSpeed:
            game.SetUpgrade_reloadspeed_level(level);
            game.SetUpgrade_reloadspeed_price(price);
            break;
        case UpgradeType::OfflineEarning:
            game.SetUpgrade_offlineearning_level(level);
            game.SetUpgrade_offlineearning_price(price);
            break;
    }
}

void ButtonUpgrade::LoadUpgradeData() {
    GameController* gc = Controller();
    if (!gc) return;
    GameData& game = gc->game;
    const Gun* gun = Gun::instance;  // without one (the controller says so) the values stay
    switch (upgradeType) {
        case UpgradeType::Power:
            upgradeData.level = game.Upgrade_power_level();
            upgradeData.currentPrice = game.Upgrade_power_price();
            if (gun) upgradeData.value = static_cast<double>(gun->power);
            break;
        case UpgradeType::BulletSpeed:
            upgradeData.level = game.Upgrade_bulletspeed_level();
            upgradeData.currentPrice = game.Upgrade_bulletspeed_price();
            if (gun) upgradeData.value = static_cast<double>(gun->bulletSpeed);
            break;
        case UpgradeType::ReloadSpeed:
            upgradeData.level = game.Upgrade_reloadspeed_level();
            upgradeData.currentPrice = game.Upgrade_reloadspeed_price();
            if (gun) upgradeData.value = gun->reloadSpeed;
            break;
        case UpgradeType::OfflineEarning:
            upgradeData.level = game.Upgrade_offlineearning_level();
            upgradeData.currentPrice = game.Upgrade_offlineearning_price();
            upgradeData.value = gc->offlineEarning;
            break;
    }
    // A damaged save can hold a level or price no run reaches; they come back into range (and
    // the next save writes them).
    if (upgradeData.level < 1 || upgradeData.level > LimitOf(upgradeType)) {
        Log::Error("Upgrade level out of range: ", upgradeData.level);
        upgradeData.level = upgradeData.level < 1 ? 1 : LimitOf(upgradeType);
    }
    // Prices only grow from the first one; below it (0 would make every level free) it starts again.
    const int64_t basePrice = static_cast<int64_t>(BaseValue::GetBaseCost(upgradeType));
    if (upgradeData.currentPrice < basePrice) {
        Log::Error("Upgrade price out of range: ", upgradeData.currentPrice);
        upgradeData.currentPrice = basePrice;
    }
    if (AtCap()) Dim();
    UpdateText();
}

void ButtonUpgrade::ResetUpgrade() {
    // The base prices and the first tank's base values.
    upgradeData.level = 1;
    upgradeData.currentPrice = static_cast<int64_t>(BaseValue::GetBaseCost(upgradeType));
    upgradeData.value = BaseValue::GetBaseValue(upgradeType);
    UpdateText();
    SaveUpgradeData();
}

void ButtonUpgrade::AnimateEffect() {
    UpgradeLevelArrowPooler* pool = UpgradeLevelArrowPooler::instance;
    if (!pool) return;
    GameObject* arrow = pool->GetPooledObject();
    if (!arrow) return;
    UpgradeArrow* fx = arrow->GetComponent<UpgradeArrow>();
    const UIRect* rect = GetComponent<UIRect>();
    if (!fx || !rect) {
        arrow->SetActive(true);
        return;
    }
    // From the right end of the button, beside its level, up past its top edge, as big as the
    // strip is on the screen (the strip's scale, without the press's).
    rect->ScreenCenter();  // lays the canvas out
    const Transform* parent = transform().parent();
    const UIRect* strip = parent ? parent->gameObject().GetComponent<UIRect>() : nullptr;
    const float pixelsPerUnit =
        strip ? glm::length(strip->LocalToScreen({0.0f, 1.0f}) - strip->LocalToScreen({})) : 0.0f;
    fx->Rise(rect->LocalToScreen({rect->rectMax_.x - 55.0f, 10.0f}), pixelsPerUnit);
}
