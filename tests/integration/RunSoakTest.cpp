// A whole run, headless and seeded: a first start whose save holds a gun that breaks any block in
// one hit, left alone, must play every level up to 1000 and finish it (the end-of-run branch).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "flow/GameController.h"
#include "grid/DynamicGrid.h"
#include "integration/MainGameOptions.h"
#include "support/LogCapture.h"
#include "platform/store/PlayerPrefs.h"
#include "support/TestHarness.h"

namespace fs = std::filesystem;

namespace {

TEST(RunSoak, AFirstStartWithAOneHitGunPlaysToTheEndOfLevel1000) {
    const fs::path dir = fs::temp_directory_path() /
                         ("idlebarrage-soak-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream prefs(dir / PlayerPrefs::FileName);
        prefs << "KEY_TANK_POWER : 1000000000000 : System.Int64 ; KEY_TANK_RELOADSPEED : 20 : System.String";
    }
    double hours = 0.0;
    int32_t level = 0;
    int32_t stalled = 0;
    int32_t lost = 0;
    bool finished = false;
    {
        TestHarness::Options o = MainGameOptions(3);
        o.dataDir = dir;
        o.keepDataDir = true;
        TestHarness h(std::move(o));
        ASSERT_TRUE(h.booted());
        LogCapture log;
        // Six game hours at most; the run takes 3.6.
        constexpr std::int64_t kMaxFrames = 6LL * 3600 * 60;
        for (std::int64_t frame = 1; frame <= kMaxFrames; ++frame) {
            h.RunFrame();
            if (frame % 60 != 0) continue;
            finished = log.Contains("ShowPanelReach100Level");
            log.Clear();
            level = GameController::instance->currentLevel;
            if (finished) {
                hours = static_cast<double>(frame) / 60.0 / 3600.0;
                break;
            }
        }
        stalled = DynamicGrid::instance->stalledLevels;
        lost = DynamicGrid::instance->lostBlocks;
    }
    fs::remove_all(dir);
    ASSERT_TRUE(finished) << "the run stopped at level " << level;
    EXPECT_EQ(level, 1000);
    // The shipped maps clear by themselves: neither safety net of the grid was needed.
    EXPECT_EQ(stalled, 0) << "levels ended through the stall rule";
    EXPECT_EQ(lost, 0) << "blocks fell out of reach";
    RecordProperty("game_hours", std::to_string(hours));
    RecordProperty("stalled_levels", std::to_string(stalled));
    RecordProperty("lost_blocks", std::to_string(lost));
    std::printf(
        "Level 1000 finished after %.2f game hours; %d levels ended through the stall rule, %d blocks fell out of "
        "reach\n",
        hours, stalled, lost);
}

}  // namespace
