// The balance simulator's player in the real main scene: its policies buy through the strip's
// click handlers, its report has one row a minute that adds up, and a seed and a policy give
// the same report every time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "flow/AutoPlayer.h"
#include "flow/GameController.h"
#include "flow/Statistics.h"
#include "integration/MainGameOptions.h"
#include "platform/object/GameObject.h"
#include "support/LogCapture.h"
#include "platform/store/PlayerPrefs.h"
#include "upgrades/ButtonUpgrade.h"
#include "upgrades/CanvasUpgrade.h"

namespace {

struct Played {
    std::string csv;
    AutoPlayer::Row last;
    int64_t coins = 0;
    int32_t itemsFired = 0;
};

Played Play(AutoPlayer::Policy policy, double seconds, uint64_t seed = 5) {
    LogCapture quiet;
    TestHarness h(MainGameOptions(seed));
    EXPECT_TRUE(h.booted());
    auto* player = GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>(policy);
    h.RunSeconds(seconds);
    Played out;
    out.csv = player->Csv();
    if (!player->rows.empty()) out.last = player->rows.back();
    for (const AutoPlayer::Row& r : player->rows) out.itemsFired += r.itemsFired;
    out.coins = GameController::instance->coin;
    return out;
}

TEST(AutoPlay, TheSameSeedAndPolicyGiveTheSameReport) {
    const Played a = Play(AutoPlayer::Policy::Balanced, 300);
    const Played b = Play(AutoPlayer::Policy::Balanced, 300);
    EXPECT_EQ(a.csv, b.csv);
    EXPECT_NE(a.csv, Play(AutoPlayer::Policy::Cheapest, 300).csv) << "the policy matters";
}

TEST(AutoPlay, TheReportHasARowAMinuteWhoseMoneyAddsUp) {
    LogCapture quiet;
    TestHarness h(MainGameOptions(5));
    auto* player = GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>(AutoPlayer::Policy::Cheapest);
    const int64_t start = GameController::instance->coin;
    h.RunSeconds(240);
    ASSERT_EQ(player->rows.size(), 4u);
    int64_t earned = 0, spent = 0;
    for (size_t i = 0; i < player->rows.size(); ++i) {
        EXPECT_EQ(player->rows[i].minute, static_cast<int32_t>(i) + 1);
        earned += player->rows[i].incomePerMinute;
        spent += player->rows[i].spentPerMinute;
    }
    EXPECT_GT(spent, 0);
    EXPECT_EQ(start + earned - spent, player->rows.back().coins);
    const CanvasUpgrade* panel = CanvasUpgrade::instance;
    EXPECT_EQ(player->rows.back().powerLevel, panel->buttonUpgradePower->upgradeData.level);
    EXPECT_EQ(player->Csv().substr(0, player->Csv().find('\n')),
              "minute,level,coins,diamonds,power_level,reload_speed_level,offline_earning_level,income_per_minute,"
              "spent_per_minute,purchases,items_fired,boosters_bought");
}

TEST(AutoPlay, EachPolicyBuysWhatItSays) {
    const Played none = Play(AutoPlayer::Policy::None, 240);
    EXPECT_EQ(none.last.powerLevel + none.last.reloadLevel + none.last.offlineLevel, 3) << "nothing bought";
    const Played power = Play(AutoPlayer::Policy::PowerFirst, 240);
    EXPECT_GT(power.last.powerLevel, power.last.reloadLevel);
    EXPECT_EQ(power.last.offlineLevel, 1);
    const Played balanced = Play(AutoPlayer::Policy::Balanced, 240);
    EXPECT_GT(balanced.last.reloadLevel, 1);
    EXPECT_GT(balanced.last.powerLevel, 1);
    // A player who spends gets further than one who does not.
    EXPECT_GE(balanced.last.level, none.last.level);
    // Items are used as soon as they are ready, except by `none`.
    EXPECT_GT(balanced.itemsFired, 0);
    EXPECT_EQ(none.itemsFired, 0);
}

// With diamonds in hand `balanced` buys the time warp as a player does (its button, then the
// diamond button of the panel) and its coins arrive; `none` keeps its diamonds.
TEST(AutoPlay, BalancedBuysTheTimeWarpAndItsCoinsArrive) {
    struct Run {
        int64_t warpCoins = 0, diamonds = 0;
        int32_t boosters = 0;
    };
    auto play = [](AutoPlayer::Policy policy) {
        LogCapture quiet;
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "idlebarrage-autoplay-XXXXXX").string();
        const fs::path dir = ::mkdtemp(pattern.data());
        std::ofstream(dir / std::string(PlayerPrefs::FileName)) << "KEY_DIAMOND : 7 : System.Int64 ; ";
        Run out;
        {
            TestHarness::Options o = MainGameOptions(5);
            o.dataDir = dir;
            o.keepDataDir = true;
            TestHarness h(o);
            auto* player = GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>(policy);
            h.RunSeconds(61);
            out.warpCoins = Statistics::instance->Run(Stat::CoinsFromTimeWarp);
            out.diamonds = GameController::instance->diamond;
            for (const AutoPlayer::Row& r : player->rows) out.boosters += r.boostersBought;
        }
        std::error_code ec;
        fs::remove_all(dir, ec);
        return out;
    };
    const Run balanced = play(AutoPlayer::Policy::Balanced);
    EXPECT_GT(balanced.warpCoins, 0) << "the warp's payout landed without a tap";
    EXPECT_GE(balanced.boosters, 1);
    EXPECT_LT(balanced.diamonds, 7);
    const Run none = play(AutoPlayer::Policy::None);
    EXPECT_EQ(none.warpCoins, 0);
    EXPECT_GE(none.diamonds, 7);
}

}  // namespace
