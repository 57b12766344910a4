// The keyboard played through scripts, as a player's keys reach the game: the upgrade, buy
// amount and popup keys, Esc closing the topmost screen before it pauses, no key acting through a
// modal screen (the rewarded video under all), and the developer's speed keys only when asked for.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/PlayerPrefKey.h"
#include "flow/GameController.h"
#include "integration/MainGameOptions.h"
#include "platform/frame/Time.h"
#include "platform/input/Script.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/object/GameObject.h"
#include "platform/services/RewardedVideoAd.h"
#include "platform/ui/Text.h"
#include "presentation/SlowMotion.h"
#include "support/LogCapture.h"
#include "support/TestDataDir.h"
#include "ui/CanvasPopUp.h"
#include "ui/CanvasSettings.h"
#include "ui/HotKeys.h"
#include "upgrades/ButtonBooster.h"
#include "upgrades/ButtonUpgrade.h"
#include "upgrades/CanvasUpgrade.h"
#include "upgrades/PanelBooster.h"
#include "weapons/Gun.h"

namespace {

// Video settings that keep tests short: a ready video after 1 s, 3 s long.
const char* const kQuickVideo = R"({"adLoadSeconds": 1, "adVideoSeconds": 3})";

struct Game {
    LogCapture quiet;
    TestDataDir data;
    TestHarness h;
    explicit Game(const std::string& prefs, const std::string& settings = kQuickVideo)
        : data("hotkeys", prefs, settings), h(Options(data.dir)) {
        Gun::instance->SetEnabled(false);  // no coins but the ones under test
        h.RunFrame();
    }
    static TestHarness::Options Options(const std::filesystem::path& dir) {
        TestHarness::Options o = MainGameOptions(5);
        o.dataDir = dir;
        o.keepDataDir = true;
        return o;
    }
    // A script of one line or more, played to its end, then a frame for what it set going.
    void Play(const std::string& text) {
        ASSERT_EQ(h.PlayScript(text, "keys"), "");
        h.RunFrame();
    }
    void Key(const char* name) { Play(std::string("0 key ") + name + "\n"); }
    // Ten minutes away: the offline popup comes up.
    void Away() {
        h.Pause();
        h.RunFrame();
        h.clock().Advance(600.0);
        h.Resume();
        h.RunFrames(2);
    }
    static CanvasUpgrade& strip() { return *CanvasUpgrade::instance; }
    static PanelBooster& panel() { return *strip().panelBooster; }
    static bool panelShown() { return panel().gameObject().activeSelf(); }
    static CanvasPopUp& popup() { return *GameController::instance->canvasPopUp; }
    static bool popupShown() { return popup().gameObject().activeSelf(); }
    static CanvasSettings& settings() { return *CanvasSettings::instance; }
};

std::string Coins(long long coins, long long diamonds = 0) {
    return std::string(PlayerPrefKey::KEY_COIN) + " : " + std::to_string(coins) + " : System.Int64 ; " +
           std::string(PlayerPrefKey::KEY_DIAMOND) + " : " + std::to_string(diamonds) + " : System.Int64";
}

}  // namespace

// U I O buy as a click on their button would; B cycles the buy amount, and U then buys ten.
TEST(HotKeys, UIOBuyAndBCyclesTheBuyAmount) {
    Game g(Coins(100000));
    g.Key("U");
    g.Key("I");
    g.Key("O");
    EXPECT_EQ(Game::strip().buttonUpgradePower->upgradeData.level, 2);
    EXPECT_EQ(Game::strip().buttonUpgradeReloadSpeed->upgradeData.level, 2);
    EXPECT_EQ(Game::strip().buttonUpgradeOfflineEaring->upgradeData.level, 2);
    EXPECT_EQ(GameController::instance->coin, 100000 - 100 - 120 - 80);
    g.Key("B");
    EXPECT_EQ(Game::strip().txtBuyAmount->text(), "x10");
    g.Key("U");
    EXPECT_EQ(Game::strip().buttonUpgradePower->upgradeData.level, 12);
}

// The offline popup owns Enter, Space, V and Esc; the game's keys do nothing behind it.
TEST(HotKeys, ThePopupTakesEnterAndVAndNothingReachesTheGameBehindIt) {
    for (const char* collect : {"Return", "Space", "Escape"}) {
        SCOPED_TRACE(collect);
        Game g(Coins(100000));
        g.h.RunSeconds(1.0);  // a video is ready
        g.Away();
        ASSERT_TRUE(Game::popupShown());
        EXPECT_EQ(HotKeys::Topmost(), HotKeys::Layer::PopUp);
        g.Key("U");
        g.Key("Q");
        g.Key("B");
        EXPECT_EQ(Game::strip().buttonUpgradePower->upgradeData.level, 1) << "U behind the popup";
        EXPECT_FALSE(Game::panelShown()) << "Q behind the popup";
        EXPECT_EQ(Game::strip().txtBuyAmount->text(), "x1") << "B behind the popup";
        EXPECT_FALSE(Game::settings().paused());
        const int64_t before = GameController::instance->coin;
        g.Key(collect);
        EXPECT_FALSE(Game::popupShown());
        g.h.RunSeconds(1.0);
        EXPECT_EQ(GameController::instance->coin, before + 50) << "ten minutes at 5 a minute, collected";
    }
    Game g(Coins(0));
    g.h.RunSeconds(1.0);
    g.Away();
    ASSERT_TRUE(Game::popupShown());
    g.Key("V");
    EXPECT_TRUE(RewardedVideoAd::instance->IsShowing()) << "V takes the x2 video";
    EXPECT_EQ(HotKeys::Topmost(), HotKeys::Layer::Video);
    g.Key("Return");
    EXPECT_TRUE(Game::popupShown()) << "nothing acts through the video";
    g.Key("Escape");
    EXPECT_FALSE(RewardedVideoAd::instance->IsShowing()) << "Esc closes the video, unwatched";
    EXPECT_TRUE(Game::popupShown()) << "the offer stays";
}

// A speed-booster video is up: Q behind its overlay neither reopens the booster panel nor lets
// its diamond button charge again; the video alone pays for the booster.
TEST(HotKeys, QUnderTheVideoOverlayDoesNotChargeDiamonds) {
    Game g(Coins(0, 20));
    g.h.RunSeconds(1.0);  // a video is ready
    g.Key("Q");
    ASSERT_TRUE(Game::panelShown());
    EXPECT_EQ(HotKeys::Topmost(), HotKeys::Layer::BoosterPanel);
    g.Key("V");
    ASSERT_TRUE(RewardedVideoAd::instance->IsShowing());
    EXPECT_FALSE(Game::panelShown());
    g.Key("Q");
    EXPECT_FALSE(Game::panelShown()) << "Q reopened the panel behind the video";
    g.Key("Return");
    EXPECT_EQ(GameController::instance->diamond, 20);
    g.h.RunSeconds(3.5);  // the video ends, watched
    EXPECT_FALSE(RewardedVideoAd::instance->IsShowing());
    EXPECT_EQ(GameController::instance->factorSpeed, 2);
    EXPECT_EQ(GameController::instance->diamond, 20) << "the video paid; no diamond was taken";
}

// The booster panel owns Enter (diamonds), V (the video) and the booster keys; Esc closes it
// before it pauses, and the pause takes Esc again.
TEST(HotKeys, EscClosesTheTopmostScreenFirstThenPauses) {
    Game g(Coins(0, 20));
    g.Key("W");
    ASSERT_TRUE(Game::panelShown());
    g.Key("Q");
    EXPECT_TRUE(Game::panelShown()) << "another booster key switches the panel";
    EXPECT_EQ(Game::panel().type, BoosterType::Speed);
    g.Key("Escape");
    EXPECT_FALSE(Game::panelShown());
    EXPECT_FALSE(Game::settings().paused()) << "the first Esc only closed the panel";
    g.Key("Escape");
    EXPECT_TRUE(Game::settings().paused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    g.Key("U");
    EXPECT_EQ(Game::strip().buttonUpgradePower->upgradeData.level, 1);
    g.Key("Escape");
    EXPECT_FALSE(Game::settings().paused());
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // Enter buys the open booster with diamonds.
    g.Key("R");
    g.Key("Return");
    EXPECT_EQ(GameController::instance->diamond, 15);
    EXPECT_EQ(GameController::instance->factorMoney, 2);

    // A page behind the settings page goes back to it, the settings page closes.
    g.Play("0 tap @buttonSettings\n0 tap @buttonStatistics within 1\n");
    ASSERT_TRUE(Game::settings().pageStats->activeSelf());
    g.Key("U");
    EXPECT_EQ(Game::strip().buttonUpgradePower->upgradeData.level, 1) << "nothing through the settings";
    g.Key("Escape");
    EXPECT_TRUE(Game::settings().pageMain->activeSelf());
    g.Key("Escape");
    EXPECT_FALSE(Game::settings().anyOpen());
    EXPECT_FALSE(Game::settings().paused());

    // H opens the help and closes it again.
    g.Key("H");
    EXPECT_TRUE(Game::settings().pageHelp->activeSelf());
    EXPECT_NE(GameObject::Find("txtKeysMore"), nullptr);
    g.Key("H");
    EXPECT_FALSE(Game::settings().anyOpen());
}

// S F Z X set the speed only for a developer (a debug build or --dev), never through a modal
// screen, and a speed other than 1 is said on the screen.
TEST(HotKeys, SpeedKeysOnlyForDevelopersAndTheSpeedIsShown) {
    const bool was = SlowMotion::enabled;
    SlowMotion::enabled = false;
    {
        Game g(Coins(0));
        g.Key("F");
        g.Key("Z");
        EXPECT_EQ(Time::timeScale(), 1.0f) << "a player's F and Z change nothing";
    }
    SlowMotion::enabled = true;
    {
        Game g(Coins(0, 20));
        Text* speed = HotKeys::instance->txtGameSpeed;
        EXPECT_FALSE(speed->gameObject().activeSelf());
        g.Key("F");
        EXPECT_EQ(Time::timeScale(), 5.0f);
        EXPECT_TRUE(speed->gameObject().activeSelf());
        EXPECT_EQ(speed->text(), "速度 x5");
        g.Key("Z");
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_EQ(speed->text(), "速度 x0") << "a frozen game says so";
        g.Key("X");
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(speed->gameObject().activeSelf());
        g.Key("Q");
        ASSERT_TRUE(Game::panelShown());
        g.Key("F");
        EXPECT_EQ(Time::timeScale(), 1.0f) << "not through the booster panel";
    }
    SlowMotion::enabled = was;
}
