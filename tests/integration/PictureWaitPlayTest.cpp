// Headless, work that only serves the picture waits until a frame is drawn. A run with it
// waiting and the same run doing it every frame (as a window does) must play the same game:
// the same level, coins, diamonds, blocks and their health, the same log lines and the same
// save; and every frame drawn along the way, before and after a resize, the same pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "MainGameOptions.h"
#include "flow/GameController.h"
#include "grid/Enemy.h"
#include "platform/object/GameObject.h"
#include "platform/render/RendererModule.h"
#include "platform/store/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/TestDataDir.h"

namespace {

struct Outcome {
    int32_t level = 0;
    int64_t coins = 0, diamonds = 0;
    std::vector<double> blocks;  // the health of every block in play, in the world's order
    std::vector<std::string> log;
    std::string save;
    std::vector<std::vector<uint32_t>> pictures;
};

Outcome Play(uint64_t seed, const std::string& prefs, bool pictureWaits) {
    TestDataDir data("picture-wait", prefs);
    LogCapture log;
    Outcome out;
    {
        TestHarness::Options o = MainGameOptions(seed);
        o.dataDir = data.dir;
        o.keepDataDir = true;
        o.screenSize = {1280, 720};
        TestHarness h(std::move(o));
        RendererModule::Current()->SetPictureCanWait(pictureWaits);
        for (int second = 1; second <= 90; ++second) {
            h.RunSeconds(1.0);
            if (second == 40) h.SetScreenSize(1024, 768);  // the backdrop fits another view
            if (second % 25 == 0) out.pictures.push_back(h.Pixels(nullptr, nullptr));
        }
        const GameController& gc = *GameController::instance;
        out.level = gc.currentLevel;
        out.coins = gc.coin;
        out.diamonds = gc.diamond;
        for (const Enemy* e : h.FindAll<Enemy>()) out.blocks.push_back(e->HealthPoint());
        h.Quit();
        out.save = PlayerPrefs::ToText();
    }
    for (const auto& line : log.lines()) out.log.push_back(line.text);
    return out;
}

TEST(PictureWaitPlay, WaitingForTheDrawnFramePlaysTheSameGameAndDrawsTheSamePixels) {
    const std::string midGame =
        "KEY_LEVEL : 120 : System.Int32 ; KEY_TANK_POWER : 100000 : System.Int64 ; KEY_TANK_RELOADSPEED : 150 : "
        "System.String";
    struct Case {
        const char* name;
        uint64_t seed;
        std::string prefs;
    };
    const Case cases[] = {{"first start", 1, ""}, {"first start", 4, ""}, {"mid-game", 1, midGame}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(c.seed));
        const Outcome waited = Play(c.seed, c.prefs, true);
        const Outcome everyFrame = Play(c.seed, c.prefs, false);
        EXPECT_EQ(waited.level, everyFrame.level);
        EXPECT_EQ(waited.coins, everyFrame.coins);
        EXPECT_EQ(waited.diamonds, everyFrame.diamonds);
        EXPECT_FALSE(waited.blocks.empty());
        EXPECT_EQ(waited.blocks, everyFrame.blocks);
        EXPECT_EQ(waited.log, everyFrame.log);
        EXPECT_EQ(waited.save, everyFrame.save);
        ASSERT_EQ(waited.pictures.size(), 3u);
        ASSERT_EQ(everyFrame.pictures.size(), 3u);
        for (std::size_t i = 0; i < waited.pictures.size(); ++i) {
            ASSERT_FALSE(waited.pictures[i].empty());
            EXPECT_TRUE(waited.pictures[i] == everyFrame.pictures[i]) << "picture " << i << " differs";
        }
    }
}

}  // namespace
