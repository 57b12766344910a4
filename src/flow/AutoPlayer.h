#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameTypes.h"
#include "platform/object/SceneInstance.h"

class ButtonBooster;
class ButtonUpgrade;

// The balance simulator's player: it buys upgrades by a fixed policy through the upgrade
// strip's own click handlers (only what a player's click could buy: the button enabled and the
// coins there), uses every item as soon as it is ready (through the item bar's press
// handlers), buys the timed boosters with diamonds when they are not running (`balanced` saves
// for the time warp first), and writes down the state of the run once a minute of game time.
//
// Policies:
//   none         buys nothing (the idle baseline)
//   cheapest     always the cheapest upgrade it can afford
//   power-first  power whenever it can; reload speed only while it costs under a tenth of
//                power; never offline earnings
//   balanced     the cheaper of power and reload speed; offline earnings while they cost under
//                a tenth of that; the time warp whenever its diamonds are there
class AutoPlayer : public SceneInstance<AutoPlayer> {
public:
    enum class Policy { None, Cheapest, PowerFirst, Balanced };
    static std::optional<Policy> ParsePolicy(std::string_view name);
    static const char* PolicyNames();  // "none, cheapest, power-first, balanced"

    // One minute of the run, as it stood at the end of that minute.
    struct Row {
        int32_t minute = 0;
        int32_t level = 0;
        int64_t coins = 0;
        int64_t diamonds = 0;
        int32_t powerLevel = 0;
        int32_t reloadLevel = 0;
        int32_t offlineLevel = 0;
        int64_t incomePerMinute = 0;  // coins earned in that minute (what was spent included)
        int64_t spentPerMinute = 0;
        int32_t purchases = 0;       // upgrades bought in that minute
        int32_t itemsFired = 0;      // items used in that minute
        int32_t boostersBought = 0;  // boosters bought with diamonds in that minute
    };

    explicit AutoPlayer(Policy policy = Policy::Balanced) : policy(policy) {}

    Policy policy;
    std::vector<Row> rows;

    // The rows as CSV, with a header line.
    std::string Csv() const;

    // The upgrade `policy` buys next with the coins there are, or null (what the simulator and
    // the game's own auto-buy choose by).
    static ButtonUpgrade* ChooseUpgrade(Policy policy);
    // Buys it as its button's click does; the coins it took (0: the purchase did not go through).
    static int64_t Buy(ButtonUpgrade* button);

    void Update() override;

private:
    // Every unlocked item that is ready, pressed as its button would be (not under `none`).
    void UseReadyItems();
    // Every timed booster (revenue, speed, cooldown) not running whose diamonds are there,
    // bought through its button and the purchase panel (not under `none`); `balanced` saves for
    // the time warp and buys it first.
    void BuyBoosters();
    // One booster through its button and the purchase panel, when the diamonds beyond `reserve`
    // pay for it.
    void BuyWithDiamonds(BoosterType type, ButtonBooster* button, int64_t reserve = 0);
    void WriteRow();

    int64_t lastCoins_ = 0;
    int64_t spent_ = 0;
    int32_t bought_ = 0;
    int32_t fired_ = 0;
    int32_t boosters_ = 0;
    bool started_ = false;
};
