// The statistics as a seeded run counts them: they match what the run did (coins by source add
// up to the coins earned, the coins earned less those spent are the balance), they are saved
// and loaded again, and a reset starts the run's counts over while the all-time ones stay.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "core/ExtraPrefKey.h"
#include "core/Utilities.h"
#include "flow/AutoPlayer.h"
#include "flow/GameController.h"
#include "flow/Statistics.h"
#include "integration/MainGameOptions.h"
#include "platform/object/GameObject.h"
#include "support/LogCapture.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/input/Script.h"
#include "platform/input/ScriptPlayer.h"
#include "ui/CanvasSettings.h"

namespace {

int64_t BySource(const Statistics& s, bool allTime) {
    int64_t sum = 0;
    for (Stat st : {Stat::CoinsFromShells, Stat::CoinsFromItems, Stat::CoinsFromBonus, Stat::CoinsFromOffline,
                    Stat::CoinsFromTimeWarp})
        sum += allTime ? s.AllTime(st) : s.Run(st);
    return sum;
}

TEST(StatisticsPlay, ASeededRunCountsWhatItDidAndKeepsAllTimeAcrossAReset) {
    LogCapture quiet;
    TestHarness::Options o = MainGameOptions(3);
    o.keepDataDir = true;
    std::filesystem::path dir;
    int64_t earnedBeforeReset = 0;
    {
        TestHarness h(std::move(o));
        dir = h.dataDir();
        auto* player = GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>(AutoPlayer::Policy::Balanced);
        h.RunSeconds(1260);  // 21 minutes: bonus levels, items and purchases
        const Statistics& s = *Statistics::instance;
        const GameController& gc = *GameController::instance;

        int64_t spent = 0;
        for (const AutoPlayer::Row& r : player->rows) spent += r.spentPerMinute;
        const int64_t earned = s.Run(Stat::CoinsEarned);
        EXPECT_GT(s.Run(Stat::CoinsFromShells), 0);
        EXPECT_GT(s.Run(Stat::CoinsFromItems), 0);
        EXPECT_GT(s.Run(Stat::CoinsFromBonus), 0);
        EXPECT_EQ(BySource(s, false), earned) << "coins by source add up to the coins earned";
        // Bonus coins still flying to the counter are in the balance already.
        EXPECT_EQ(earned - spent, gc.coin);
        EXPECT_EQ(s.Run(Stat::PlayTime), 1260);
        EXPECT_EQ(s.Run(Stat::BestLevel), gc.currentLevel);
        EXPECT_EQ(s.Run(Stat::LevelsCleared), gc.currentLevel - 1);
        EXPECT_EQ(s.Run(Stat::BossesBeaten), (gc.currentLevel - 1) / 5);
        EXPECT_GT(s.Run(Stat::DiamondsSpent), 0) << "the player bought boosters";
        EXPECT_EQ(s.Run(Stat::DiamondsEarned) - s.Run(Stat::DiamondsSpent), gc.diamond);
        EXPECT_GT(s.Run(Stat::BlocksBroken), 20 * (gc.currentLevel - 1) / 2);
        EXPECT_GT(s.Run(Stat::ShellsFired), s.Run(Stat::BlocksBroken));
        EXPECT_EQ(s.Run(Stat::ItemsFired), [&] {
            int64_t n = 0;
            for (const AutoPlayer::Row& r : player->rows) n += r.itemsFired;
            return n;
        }());
        EXPECT_EQ(s.History().size(), 21u);
        for (Stat st : {Stat::CoinsEarned, Stat::PlayTime, Stat::ShellsFired}) EXPECT_EQ(s.AllTime(st), s.Run(st));

        GameController::instance->ResetGame();
        EXPECT_EQ(s.Run(Stat::CoinsEarned), 0);
        EXPECT_EQ(s.AllTime(Stat::CoinsEarned), earned) << "all time survives the reset";
        EXPECT_EQ(s.AllTime(Stat::Resets), 1);
        earnedBeforeReset = earned;
        h.RunSeconds(30);
        h.Quit();
    }
    // A new start loads what was saved at quit.
    TestHarness::Options again = MainGameOptions(3);
    again.dataDir = dir;
    TestHarness h(std::move(again));
    const Statistics& s = *Statistics::instance;
    EXPECT_EQ(s.AllTime(Stat::Resets), 1);
    EXPECT_EQ(s.Run(Stat::PlayTime), 30);
    EXPECT_EQ(s.AllTime(Stat::PlayTime), 1290);
    EXPECT_EQ(s.AllTime(Stat::CoinsEarned), earnedBeforeReset + s.Run(Stat::CoinsEarned));
    EXPECT_EQ(BySource(s, true), s.AllTime(Stat::CoinsEarned));
    EXPECT_EQ(s.History().size(), 21u);
    // The chart's axes: a bar a minute here, so the scales' tops are the highest minute and
    // level, and the time under the bars is the history's.
    CanvasSettings::instance->ShowStatistics();
    double topCoins = 0.0;
    int64_t topLevel = 0;
    for (const auto& m : s.History()) {
        topCoins = std::max(topCoins, static_cast<double>(m.coins));
        topLevel = std::max<int64_t>(topLevel, m.level);
    }
    EXPECT_EQ(CanvasSettings::instance->chartCoinsTop->text(), Utilities::getStringFromNumber(topCoins, false));
    EXPECT_EQ(CanvasSettings::instance->chartLevelTop->text(), std::to_string(topLevel));
    EXPECT_EQ(CanvasSettings::instance->chartSpan->text(), "21 分钟前");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// Offline earnings collected from the popup count as their own source, inside the coins earned.
TEST(StatisticsPlay, OfflineEarningsCountAsTheirOwnSource) {
    LogCapture quiet;
    TestHarness h(MainGameOptions(3));
    ASSERT_EQ(h.PlayScript("1 pause 600\n1 tap @ButtonGetMoney within 2\n", "offline"), "");
    h.RunSeconds(2.0);  // the coins fly to the counter
    const Statistics& s = *Statistics::instance;
    EXPECT_EQ(s.Run(Stat::CoinsFromOffline), 50) << "5 coins a minute for 10 minutes";
    EXPECT_EQ(BySource(s, false), s.Run(Stat::CoinsEarned));
}

}  // namespace
