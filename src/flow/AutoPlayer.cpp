#include "flow/AutoPlayer.h"

#include <array>

#include "core/Saturating.h"
#include "flow/RunLevel.h"
#include "items/ButtonItem.h"
#include "items/CanvasItem.h"
#include "platform/ui/Button.h"
#include "platform/frame/Time.h"
#include "upgrades/ButtonBooster.h"
#include "upgrades/ButtonUpgrade.h"
#include "upgrades/CanvasUpgrade.h"
#include "upgrades/PanelBooster.h"
#include "upgrades/TimeWarpButton.h"

namespace {
// A policy never buys more than this many levels in one frame (a frame is 1/60 s of play).
constexpr int kMaxPurchasesPerFrame = 50;

// A null button counts as not affordable, so callers can pass the strip's pointers unchecked. A
// price equal to the coins is enough: 100 coins buy a level that costs 100.
bool Affordable(const ButtonUpgrade* b, int64_t coins) {
    return b && b->interactable() && b->upgradeData.currentPrice <= coins;
}
// A missing button gets the largest price, so in the comparisons of Choose it ranks as the dearest
// instead of needing a branch of its own.
int64_t Price(const ButtonUpgrade* b) { return b ? b->upgradeData.currentPrice : Saturating::Max; }
int32_t LevelOf(const ButtonUpgrade* b) { return b ? b->upgradeData.level : 0; }
}  // namespace

// The match is exact and case-sensitive: "balanced" is found, "Balanced" gives nullopt. A new
// policy needs its name here and in PolicyNames.
std::optional<AutoPlayer::Policy> AutoPlayer::ParsePolicy(std::string_view name) {
    if (name == "none") return Policy::None;
    if (name == "cheapest") return Policy::Cheapest;
    if (name == "power-first") return Policy::PowerFirst;
    if (name == "balanced") return Policy::Balanced;
    return std::nullopt;
}

const char* AutoPlayer::PolicyNames() { return "none, cheapest, power-first, balanced"; }

ButtonUpgrade* AutoPlayer::ChooseUpgrade(Policy policy) {
    const CanvasUpgrade* panel = CanvasUpgrade::instance;
    const RunLevel* gc = RunLevel::instance;
    if (!panel || !gc) return nullptr;
    ButtonUpgrade* power = panel->buttonUpgradePower;
    ButtonUpgrade* reload = panel->buttonUpgradeReloadSpeed;
    ButtonUpgrade* offline = panel->buttonUpgradeOfflineEaring;
    const int64_t coins = gc->coin;
    // Of the given buttons, the cheapest the coins reach.
    auto cheapest = [coins](std::initializer_list<ButtonUpgrade*> buttons) -> ButtonUpgrade* {
        ButtonUpgrade* best = nullptr;
        for (ButtonUpgrade* b : buttons)
            if (Affordable(b, coins) && (!best || Price(b) < Price(best))) best = b;
        return best;
    };
    switch (policy) {
        case Policy::None: return nullptr;
        case Policy::Cheapest: return cheapest({power, reload, offline});
        case Policy::PowerFirst:
            if (Affordable(power, coins)) return power;
            return Price(reload) < Price(power) / 10 && Affordable(reload, coins) ? reload : nullptr;
        case Policy::Balanced: {
            const bool reloadOpen = reload && reload->interactable();
            const int64_t combat = std::min(Price(power), reloadOpen ? Price(reload) : Saturating::Max);
            if (Price(offline) < combat / 10 && Affordable(offline, coins)) return offline;
            // Wait for the cheaper of the two rather than spending on the dearer one.
            ButtonUpgrade* next = !reloadOpen || Price(power) <= Price(reload) ? power : reload;
            return Affordable(next, coins) ? next : nullptr;
        }
    }
    return nullptr;
}

void AutoPlayer::Update() {
    RunLevel* gc = RunLevel::instance;
    CanvasUpgrade* panel = CanvasUpgrade::instance;
    if (!gc) return;
    if (!started_) {
        started_ = true;
        lastCoins_ = gc->coin;
    }
    for (int i = 0; panel && i < kMaxPurchasesPerFrame; ++i) {
        const int64_t paid = Buy(ChooseUpgrade(policy));
        if (paid == 0) break;  // nothing to buy, or the purchase did not go through
        spent_ = Saturating::Add(spent_, paid);
        ++bought_;
    }
    if (policy != Policy::None) {
        UseReadyItems();
        BuyBoosters();
    }
    // A row at the end of every whole minute of game time.
    while (Time::time() + 1e-6 >= 60.0 * (static_cast<double>(rows.size()) + 1.0)) WriteRow();
}

int64_t AutoPlayer::Buy(ButtonUpgrade* b) {
    CanvasUpgrade* panel = CanvasUpgrade::instance;
    const RunLevel* gc = RunLevel::instance;
    if (!b || !panel || !gc) return 0;
    const int64_t before = gc->coin;
    // As the button's click would.
    if (b == panel->buttonUpgradePower)
        panel->UpgradePower();
    else if (b == panel->buttonUpgradeReloadSpeed)
        panel->UpgradeReloadSpeed();
    else if (b == panel->buttonUpgradeOfflineEaring)
        panel->UpgradeOfflineEarning();
    return before - gc->coin;
}

void AutoPlayer::UseReadyItems() {
    CanvasItem* bar = CanvasItem::instance;
    if (!bar) return;
    // Handlers count from 1 and are not list positions, so each is translated first; one with no
    // place in the list is skipped.
    for (int handler = 1; handler <= 7; ++handler) {
        const int position = CanvasItem::ListPositionOfHandler(handler);
        if (position < 0 || static_cast<size_t>(position) >= bar->listBtnItem.size()) continue;
        ButtonItem* item = bar->listBtnItem[position];
        // A recharging or locked button takes no press.
        if (!item || !item->isUnlocked || item->isItemWaiting) continue;
        bar->Press(handler);
        // The item counts as used only if the press set it recharging.
        if (item->isItemWaiting) ++fired_;
    }
}

void AutoPlayer::BuyBoosters() {
    CanvasUpgrade* strip = CanvasUpgrade::instance;
    const RunLevel* gc = RunLevel::instance;
    if (!strip || !gc || !strip->panelBooster) return;
    const std::pair<BoosterType, ButtonBooster*> timed[] = {{BoosterType::Revenue, strip->buttonBoosterRevenue},
                                                            {BoosterType::Speed, strip->buttonBoosterSpeed},
                                                            {BoosterType::Cooldown, strip->buttonBoosterCooldown}};
    // The time warp pays hours of income at once (its coins fly to the counter by themselves),
    // by far the best buy per diamond: `balanced` saves for it and spends on the timed boosters
    // only the diamonds above its price.
    int64_t reserve = 0;
    if (policy == Policy::Balanced) {
        BuyWithDiamonds(BoosterType::TimeWarp, strip->buttonBoosterTimeWarp);
        reserve = strip->panelBooster->Price(BoosterType::TimeWarp);
    }
    for (const auto& [type, button] : timed)
        if (button && !button->isBoosterUsed) BuyWithDiamonds(type, button, reserve);
}

// As a player: the booster's button opens the panel, the diamond button buys.
void AutoPlayer::BuyWithDiamonds(BoosterType type, ButtonBooster* button, int64_t reserve) {
    CanvasUpgrade* strip = CanvasUpgrade::instance;
    const RunLevel* gc = RunLevel::instance;
    PanelBooster* panel = strip->panelBooster;
    if (!button || gc->diamond < Saturating::Add(reserve, static_cast<int64_t>(panel->Price(type)))) return;
    if (button->btnBooster) button->btnBooster->Click();
    if (panel->gameObject().activeSelf() && panel->btnUseDiamond && panel->btnUseDiamond->interactable()) {
        const int64_t before = gc->diamond;
        panel->btnUseDiamond->Click();
        if (gc->diamond < before) ++boosters_;
    }
    if (panel->gameObject().activeSelf()) strip->HidePanelBooster();
}

void AutoPlayer::WriteRow() {
    const RunLevel* gc = RunLevel::instance;
    const CanvasUpgrade* panel = CanvasUpgrade::instance;
    Row row;
    row.minute = static_cast<int32_t>(rows.size()) + 1;
    row.level = gc->currentLevel;
    row.coins = gc->coin;
    row.diamonds = gc->diamond;
    if (panel) {
        row.powerLevel = LevelOf(panel->buttonUpgradePower);
        row.reloadLevel = LevelOf(panel->buttonUpgradeReloadSpeed);
        row.offlineLevel = LevelOf(panel->buttonUpgradeOfflineEaring);
    }
    row.incomePerMinute = Saturating::Add(gc->coin - lastCoins_, spent_);
    row.spentPerMinute = spent_;
    row.purchases = bought_;
    row.itemsFired = fired_;
    row.boostersBought = boosters_;
    rows.push_back(row);
    lastCoins_ = gc->coin;
    spent_ = 0;
    bought_ = 0;
    fired_ = 0;
    boosters_ = 0;
}

// The values must stay in the order of the header's columns.
std::string AutoPlayer::Csv() const {
    std::string out =
        "minute,level,coins,diamonds,power_level,reload_speed_level,offline_earning_level,income_per_minute,"
        "spent_per_minute,purchases,items_fired,boosters_bought\n";
    for (const Row& r : rows) {
        out += std::to_string(r.minute) + "," + std::to_string(r.level) + "," + std::to_string(r.coins) + "," +
               std::to_string(r.diamonds) + "," + std::to_string(r.powerLevel) + "," + std::to_string(r.reloadLevel) +
               "," + std::to_string(r.offlineLevel) + "," + std::to_string(r.incomePerMinute) + "," +
               std::to_string(r.spentPerMinute) + "," + std::to_string(r.purchases) + "," +
               std::to_string(r.itemsFired) + "," + std::to_string(r.boostersBought) + "\n";
    }
    return out;
}
