// The end of a run in the real main scene, headless and seeded: a store at the last level with
// a strong gun clears it, the end-of-run panel shows the next tank, a scripted tap on its restart
// button starts the fog, and 1.5 s into it the run is reset and the green tank takes over;
// what the store holds afterwards, what the next start makes of it, a second run's panel, and a
// reset in a scene without a world object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "flow/GameController.h"
#include "grid/ObjectPooler.h"
#include "grid/PoolerManager.h"
#include "integration/MainGameOptions.h"
#include "items/ButtonItem.h"
#include "items/CanvasItem.h"
#include "platform/ui/Button.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "support/LogCapture.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/input/Script.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestHarness.h"
#include "platform/ui/Text.h"
#include "platform/frame/Time.h"
#include "presentation/BackGround.h"
#include "presentation/CanvasReach100Level.h"
#include "presentation/CanvasUnlock.h"
#include "presentation/CompleteCameraController.h"
#include "support/SavedFile.h"
#include "support/TestDataDir.h"
#include "weapons/ClassicGun.h"
#include "weapons/ClassicProjectile.h"
#include "weapons/ClassicTank.h"
#include "weapons/GreenGun.h"
#include "weapons/GreenTank.h"

namespace fs = std::filesystem;

namespace {

// A data folder of the test's own, with a save file written by hand.
struct StoreOnDisk : TestDataDir {
    explicit StoreOnDisk(const std::string& prefs) : TestDataDir("reset", prefs) {}
    TestHarness::Options Options(std::uint64_t seed) const {
        TestHarness::Options o = MainGameOptions(seed);
        o.dataDir = dir;
        o.keepDataDir = true;
        return o;
    }
    // Every entry of the file as written: key -> "value : type".
    std::map<std::string, std::string> Entries() const {
        std::istringstream text(FileText(dir / PlayerPrefs::FileName));
        std::map<std::string, std::string> out;
        std::string piece;
        while (std::getline(text, piece, ';')) {
            const std::size_t a = piece.find(" : ");
            if (a == std::string::npos) continue;
            std::string key = piece.substr(0, a);
            key.erase(0, key.find_first_not_of(' '));
            std::string rest = piece.substr(a + 3);
            rest.erase(rest.find_last_not_of(' ') + 1);
            out[key] = rest;
        }
        return out;
    }
};

// The last level of a run, played by a gun that clears it at once, with 10^9 coins, 40
// diamonds, bought upgrades, an item recharging, a raised offline rate, the sound off, automatic
// use on and an entry nothing reads.
std::string LastLevelStore(int resets) {
    return "KEY_NUM_OF_TIME_RESET : " + std::to_string(resets) +
           " : System.Int32 ; KEY_COIN : 1000000000 : System.Int64 ; KEY_DIAMOND : 40 : System.Int64 ; "
           "KEY_LEVEL : 1000 : System.Int32 ; KEY_UPGRADE_VALUE_OFFLINEEARNING : 250 : System.Single ; "
           "KEY_TANK_POWER : 1000000000000 : System.Int64 ; KEY_TANK_BULLETSPEED : 15 : System.Int64 ; "
           "KEY_TANK_RELOADSPEED : 8 : System.String ; KEY_SOUND : False : System.Boolean ; "
           "KEY_AUTO_USE : True : System.Boolean ; KEY_CURRENT_HP : 77 : System.Int32 ; "
           "KEY_UPGRADE_LEVEL_POWER : 50 : System.Int32 ; KEY_UPGRADE_PRICE_POWER : 99999 : System.Int64 ; "
           "KEY_UPGRADE_LEVEL_RELOADSPEED : 120 : System.Int32 ; "
           "KEY_UPGRADE_PRICE_RELOADSPEED : 88888 : System.Int64 ; "
           "KEY_UPGRADE_LEVEL_OFFLINEEARNING : 30 : System.Int32 ; "
           "KEY_UPGRADE_PRICE_OFFLINEEARNING : 7777 : System.Int64 ; "
           "KEY_ITEM_1_TIME_REMAINING : 12.5 : System.String";
}

bool RunUntil(TestHarness& h, double maxSeconds, const std::function<bool()>& done) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60.0); ++i) {
        h.RunFrame();
        if (done()) return true;
    }
    return false;
}

// Plays `text` (times in seconds from now) through the mouse's input path.
ScriptPlayer& Play(TestHarness& h, const std::string& text) {
    std::string error;
    std::optional<Script> script = Script::Parse(text, "reset.txt", &error);
    EXPECT_TRUE(script) << error;
    auto player = std::make_unique<ScriptPlayer>(std::move(*script), &h.clock());
    ScriptPlayer& p = *player;
    h.engine().AddModule(std::move(player));
    return p;
}

std::string At(double fromNow) { return Script::Number(Time::unscaledTime() + fromNow); }

CanvasReach100Level* WaitForPanel(TestHarness& h) {
    EXPECT_TRUE(RunUntil(h, 60.0, [&h] { return h.Find<CanvasReach100Level>() != nullptr; }))
        << "the last level is cleared and the panel opens";
    return h.Find<CanvasReach100Level>();
}

std::string ShellSprite() {
    const ObjectPooler* pool = PoolerManager::instance ? PoolerManager::instance->projectilePooler.Get() : nullptr;
    if (!pool || pool->pooledObjects.empty()) return {};
    const SpriteRenderer* sprite = pool->pooledObjects[0]->GetComponent<SpriteRenderer>();
    return sprite && sprite->sprite() ? sprite->sprite()->path : std::string();
}

}  // namespace

TEST(ResetPlay, TheLastLevelOpensThePanelAndItsRestartBeginsTheNextRunWithTheGreenTank) {
    StoreOnDisk store(LastLevelStore(1));
    int64_t diamonds = 0;
    {
        TestHarness h(store.Options(3));
        CanvasReach100Level* panel = WaitForPanel(h);
        ASSERT_NE(panel, nullptr);
        GameController* gc = GameController::instance;
        EXPECT_EQ(gc->currentLevel, 1000) << "the level does not change";
        EXPECT_EQ(panel->txtMsg2->text(), CanvasReach100Level::kUnlockedLine);
        ASSERT_NE(panel->imgTank->sprite(), nullptr);
        EXPECT_EQ(panel->imgTank->sprite()->path, "Textures/Tanks/Tank2/Tank2");
        EXPECT_FALSE(panel->btnRestart->interactable()) << "not before its fade-in has ended";
        h.RunSeconds(0.25);
        EXPECT_FALSE(panel->btnRestart->interactable());
        h.RunSeconds(0.1);
        EXPECT_TRUE(panel->btnRestart->interactable());
        h.RunSeconds(1.0);
        diamonds = gc->diamond;
        EXPECT_GT(diamonds, 40) << "the last level's diamond, collected since the last save";

        LogCapture log;
        Tank* red = Tank::instance;
        ASSERT_NE(dynamic_cast<ClassicTank*>(red), nullptr);
        ScriptPlayer& script = Play(h, At(0) + " tap @btnRestart\n" + At(3) + " quit\n");
        ASSERT_TRUE(RunUntil(h, 1.0, [panel] { return !panel->btnRestart->interactable(); }));
        panel->btnRestart->Click();  // a second press does nothing
        h.RunSeconds(0.4);
        EXPECT_EQ(h.Find<CanvasReach100Level>(), nullptr) << "the panel fades out and goes";
        EXPECT_EQ(gc->game.Num_of_time_reset(), 1) << "the fog covers the screen first";
        ASSERT_TRUE(RunUntil(h, 1.2, [gc] { return gc->game.Num_of_time_reset() == 2; }));
        EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                                [](const LogCapture::Line& l) { return l.text == "ResetLevel: "; }),
                  1);

        // What the player now has, in memory and in the store (flushed by the reset itself).
        EXPECT_EQ(gc->currentLevel, 1);
        EXPECT_EQ(gc->coin, 0);
        EXPECT_EQ(gc->diamond, diamonds);
        EXPECT_EQ(gc->offlineEarning, 5.0);
        auto* tank = dynamic_cast<GreenTank*>(Tank::instance);
        ASSERT_NE(tank, nullptr);
        EXPECT_EQ(gc->tank.Get(), tank);
        auto* gun = dynamic_cast<GreenGun*>(Gun::instance);
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->power, 1);
        EXPECT_EQ(gun->bulletSpeed, 15);
        EXPECT_EQ(gun->reloadSpeed, 2.0);
        EXPECT_EQ(CompleteCameraController::instance->tank.Get(), tank);
        EXPECT_TRUE(CompleteCameraController::instance->isFollowTank);
        ASSERT_NE(BackGround::instance, nullptr);
        EXPECT_EQ(BackGround::instance->player.Get(), &tank->gameObject()) << "the landscape follows it too";
        EXPECT_TRUE(BackGround::instance->isFollowTank);
        EXPECT_EQ(ShellSprite(), "Textures/Projectiles/shell_tank2");
        h.RunFrame();
        EXPECT_EQ(h.FindAll<Tank>().size(), 1u) << "the red tank is gone";
        EXPECT_TRUE(tank->isMoving) << "the new tank drives to the new grid on its own";

        while (!h.engine().hasQuit()) h.RunFrame();
        EXPECT_FALSE(script.failed()) << script.error();
    }

    // The stored keys after the reset and the quit (during the drive, so nothing was earned).
    const std::map<std::string, std::string> saved = store.Entries();
    const struct {
        const char* key;
        std::string value;
    } table[] = {
        {"KEY_NUM_OF_TIME_RESET", "2 : System.Int32"},
        {"KEY_LEVEL", "1 : System.Int32"},
        {"KEY_COIN", "0 : System.Int64"},
        {"KEY_DIAMOND", std::to_string(diamonds) + " : System.Int64"},
        {"KEY_UPGRADE_VALUE_OFFLINEEARNING", "5 : System.Single"},
        {"KEY_TANK_POWER", "1 : System.Int64"},
        {"KEY_TANK_BULLETSPEED", "15 : System.Int64"},
        {"KEY_TANK_RELOADSPEED", "2 : System.String"},
        {"KEY_UPGRADE_LEVEL_POWER", "1 : System.Int32"},
        {"KEY_UPGRADE_PRICE_POWER", "100 : System.Int64"},
        {"KEY_UPGRADE_LEVEL_RELOADSPEED", "1 : System.Int32"},
        {"KEY_UPGRADE_PRICE_RELOADSPEED", "120 : System.Int64"},
        {"KEY_UPGRADE_LEVEL_OFFLINEEARNING", "1 : System.Int32"},
        {"KEY_UPGRADE_PRICE_OFFLINEEARNING", "80 : System.Int64"},
        {"KEY_ITEM_1_TIME_REMAINING", "0 : System.String"},  // a recharge under way ends
        {"KEY_SOUND", "False : System.Boolean"},             // the player's settings survive
        {"KEY_AUTO_USE", "True : System.Boolean"},
        {"KEY_CURRENT_HP", "77 : System.Int32"},  // and what no operation uses
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.key);
        ASSERT_TRUE(saved.count(row.key));
        EXPECT_EQ(saved.at(row.key), row.value);
    }

    // The next start of the app creates the green tank, with its gun and shells.
    TestHarness again(store.Options(4));
    again.RunFrame();
    EXPECT_NE(dynamic_cast<GreenTank*>(Tank::instance), nullptr);
    EXPECT_NE(dynamic_cast<GreenGun*>(Gun::instance), nullptr);
    EXPECT_EQ(GameController::instance->currentLevel, 1);
    EXPECT_EQ(GameController::instance->diamond, diamonds);
    EXPECT_EQ(ShellSprite(), "Textures/Projectiles/shell_tank2");
}

TEST(ResetPlay, AfterTheFirstResetThePanelAnnouncesATankStillBeingMade) {
    StoreOnDisk store(LastLevelStore(2));
    TestHarness h(store.Options(7));
    CanvasReach100Level* panel = WaitForPanel(h);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->txtMsg2->text(), CanvasReach100Level::kComingSoonLine);
    ASSERT_NE(panel->imgTank->sprite(), nullptr);
    EXPECT_EQ(panel->imgTank->sprite()->path, "Textures/Tanks/Tank3/Tank3");
    h.RunSeconds(0.5);
    panel->btnRestart->Click();
    h.RunSeconds(1.6);
    EXPECT_EQ(GameController::instance->game.Num_of_time_reset(), 3);
    EXPECT_NE(dynamic_cast<GreenTank*>(Tank::instance), nullptr) << "a restart keeps the green tank";
    EXPECT_EQ(ShellSprite(), "Textures/Projectiles/shell_tank2");
}

TEST(ResetPlay, WithoutAWorldObjectTheOldTankGoesAndTheRestOfTheResetRuns) {
    TestHarness h(MainGameOptions(6));
    h.RunSeconds(0.5);
    GameObject::FindWithTag("World")->SetTag("Untagged");
    GameController* gc = GameController::instance;
    gc->ResetGame();
    h.RunFrame();
    EXPECT_EQ(Tank::instance, nullptr);
    EXPECT_TRUE(h.FindAll<Tank>().empty());
    EXPECT_EQ(gc->game.Num_of_time_reset(), 2);
    EXPECT_EQ(gc->currentLevel, 1);
    EXPECT_EQ(ShellSprite(), "Textures/Projectiles/shell_tank2") << "the pools still switch";
    h.RunSeconds(1.0);  // and the game goes on without a tank
}

TEST(ResetPlay, TheGreenTankShowsTwoShellsAShotBelowReloadLevelOneHundredAndFourFromThere) {
    for (const auto& [level, seen] : {std::pair{99, 2}, std::pair{100, 4}}) {
        SCOPED_TRACE(level);
        StoreOnDisk store(
            "KEY_NUM_OF_TIME_RESET : 2 : System.Int32 ; KEY_LEVEL : 1 : System.Int32 ; "
            "KEY_UPGRADE_LEVEL_RELOADSPEED : " +
            std::to_string(level) + " : System.Int32");
        TestHarness h(store.Options(8));
        h.RunFrame();  // the controller's start picks the tank's shell pool
        ASSERT_NE(dynamic_cast<GreenGun*>(Gun::instance), nullptr);
        const ObjectPooler* pool = PoolerManager::instance->projectilePooler;
        ASSERT_NE(pool, nullptr);
        // The shells of the first shot, as they are spawned (the unseen main one ends at the
        // muzzle, so they are counted when they appear).
        std::vector<const GameObject*> spawned;
        int visible = 0;
        double firstAt = -1.0;
        ASSERT_TRUE(RunUntil(h, 10.0, [&] {
            for (const GameObject* o : pool->pooledObjects) {
                if (!o->activeSelf() || std::find(spawned.begin(), spawned.end(), o) != spawned.end()) continue;
                spawned.push_back(o);
                visible += o->GetComponent<ClassicProjectile>()->isVisible ? 1 : 0;
                if (firstAt < 0.0) firstAt = Time::time();
            }
            return firstAt >= 0.0 && Time::time() > firstAt + 0.2;
        }));
        EXPECT_EQ(visible, seen);
    }
}

// The program itself, as a tester runs it (the README's example, its save and script): a script
// waits for the restart button by name, taps it and quits while the new tank drives to level 1.
TEST(ResetPlay, AScriptedRestartOfTheProgramLeavesTheNextRunInTheStore) {
    StoreOnDisk store("KEY_LEVEL : 1000 : System.Int32 ; KEY_TANK_POWER : 1000000000000 : System.Int64");
    std::ofstream(store.dir / "restart.txt") << "0   tap @btnRestart within 60\n30  quit\n";
    const std::string command = std::string("'") + IB_GAME_EXE + "' --headless --quiet --seed 0 --data-dir '" +
                                store.dir.string() + "' --play '" + (store.dir / "restart.txt").string() +
                                "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::map<std::string, std::string> saved = store.Entries();
    EXPECT_EQ(saved.at("KEY_NUM_OF_TIME_RESET"), "2 : System.Int32");
    EXPECT_EQ(saved.at("KEY_LEVEL"), "1 : System.Int32");
    EXPECT_EQ(saved.at("KEY_COIN"), "0 : System.Int64");
}

TEST(ResetPlay, TheNextRunLocksTheItemsAgainAndUnlocksTheFirstOnReachingLevelThree) {
    StoreOnDisk store(LastLevelStore(1));
    TestHarness h(store.Options(3));
    CanvasReach100Level* panel = WaitForPanel(h);
    ASSERT_NE(panel, nullptr);
    CanvasItem* bar = CanvasItem::instance;
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->listBtnItem.size(), 7u);
    for (const ButtonItem* b : bar->listBtnItem) EXPECT_TRUE(b->isUnlocked) << "every item at the last level";
    h.RunSeconds(0.5);
    panel->btnRestart->Click();
    GameController* gc = GameController::instance;
    ASSERT_TRUE(RunUntil(h, 2.0, [gc] { return gc->game.Num_of_time_reset() == 2; }));
    for (const ButtonItem* b : bar->listBtnItem) EXPECT_FALSE(b->isUnlocked) << "locked again at level 1";

    Gun::instance->power = 1'000'000;
    ASSERT_TRUE(RunUntil(h, 120.0, [gc] { return gc->currentLevel == 3; }));
    EXPECT_NE(h.Find<CanvasUnlock>(), nullptr) << "the unlock panel of the first item, as on a first run";
    EXPECT_FALSE(bar->listBtnItem[0]->isUnlocked) << "until its icon has flown to the button";
    ASSERT_TRUE(RunUntil(h, 5.0, [bar] { return bar->listBtnItem[0]->isUnlocked; }));
    EXPECT_FALSE(bar->listBtnItem[1]->isUnlocked);
}

TEST(ResetPlay, ARunningRevenueBoosterStopsAtTheResetAndItsKeyIsGone) {
    StoreOnDisk store(LastLevelStore(1) + " ; KEY_BOOSTER_REVENUE_TIME_REMAING : 600 : System.String");
    {
        TestHarness h(store.Options(3));
        CanvasReach100Level* panel = WaitForPanel(h);
        ASSERT_NE(panel, nullptr);
        GameController* gc = GameController::instance;
        EXPECT_EQ(gc->factorMoney, 2) << "the booster still runs at the end of the run";
        h.RunSeconds(0.5);
        panel->btnRestart->Click();
        ASSERT_TRUE(RunUntil(h, 2.0, [gc] { return gc->game.Num_of_time_reset() == 2; }));
        EXPECT_EQ(gc->factorMoney, 1);
        EXPECT_EQ(store.Entries().count("KEY_BOOSTER_REVENUE_TIME_REMAING"), 0u) << "deleted and flushed at once";
        h.Quit();
    }
    // Later save points write the time of a booster that is not running: none.
    EXPECT_EQ(store.Entries().at("KEY_BOOSTER_REVENUE_TIME_REMAING"), "0 : System.String");
    TestHarness again(store.Options(4));
    again.RunFrame();
    EXPECT_EQ(GameController::instance->factorMoney, 1) << "nor does it run on the next start";
}

// A damaged count: zero or below is the first run (the red tank with its own shells and an error
// line); the largest count stays the largest at the next reset instead of wrapping to a negative
// one.
TEST(ResetPlay, ADamagedResetCountIsBroughtBackIntoRange) {
    struct Case {
        int32_t stored, loaded;
        const char* shells;
        bool green;
    };
    const Case cases[] = {{0, 1, "Textures/Projectiles/shell_tank1", false},
                          {-7, 1, "Textures/Projectiles/shell_tank1", false},
                          {std::numeric_limits<int32_t>::min(), 1, "Textures/Projectiles/shell_tank1", false},
                          {1, 1, "Textures/Projectiles/shell_tank1", false},
                          {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
                           "Textures/Projectiles/shell_tank2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        StoreOnDisk store("KEY_NUM_OF_TIME_RESET : " + std::to_string(c.stored) + " : System.Int32");
        LogCapture log;
        TestHarness h(store.Options(9));
        h.RunFrame();
        GameController* gc = GameController::instance;
        ASSERT_NE(gc, nullptr);
        EXPECT_EQ(gc->game.Num_of_time_reset(), c.loaded);
        const bool fixed = std::any_of(log.lines().begin(), log.lines().end(), [&](const LogCapture::Line& l) {
            return l.level == LogLevel::Error &&
                   l.text == "Num of time reset out of range: " + std::to_string(c.stored);
        });
        EXPECT_EQ(fixed, c.stored != c.loaded);
        EXPECT_EQ(dynamic_cast<GreenTank*>(Tank::instance) != nullptr, c.green);
        EXPECT_EQ(ShellSprite(), c.shells);
        gc->ResetGame();
        h.RunFrame();
        const int32_t next = c.loaded == std::numeric_limits<int32_t>::max() ? c.loaded : c.loaded + 1;
        EXPECT_EQ(gc->game.Num_of_time_reset(), next);
        EXPECT_NE(dynamic_cast<GreenTank*>(Tank::instance), nullptr) << "every reset leads to the green tank";
        EXPECT_EQ(ShellSprite(), "Textures/Projectiles/shell_tank2");
    }
}
