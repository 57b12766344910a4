// Boosters, the offline-earnings popup and the rewarded videos in the real main scene,
// headless and seeded: offline time measured at pauses and at start-up, the popup's collect
// and double, each booster bought with diamonds and by video, their timers across pauses and
// quits, and the analytics file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ExtraPrefKey.h"
#include "core/PlayerPrefKey.h"
#include "core/Utilities.h"
#include "flow/GameController.h"
#include "integration/MainGameOptions.h"
#include "items/ButtonItem.h"
#include "items/CanvasItem.h"
#include "platform/services/Analytics.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "support/LogCapture.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/render/RendererModule.h"
#include "platform/services/RewardedVideoAd.h"
#include "platform/object/SceneManager.h"
#include "platform/frame/Screen.h"
#include "platform/input/Script.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/services/Settings.h"
#include "support/TestHarness.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/services/WebPage.h"
#include "presentation/SoundController.h"
#include "support/SavedFile.h"
#include "support/TestDataDir.h"
#include "ui/ADManager.h"
#include "ui/AdsControl.h"
#include "ui/AnalyticsControl.h"
#include "ui/CanvasPopUp.h"
#include "ui/CanvasTop.h"
#include "upgrades/ButtonBooster.h"
#include "upgrades/ButtonUpgrade.h"
#include "upgrades/CanvasUpgrade.h"
#include "upgrades/PanelBooster.h"
#include "upgrades/TimeWarpButton.h"
#include "weapons/Gun.h"

namespace fs = std::filesystem;

namespace {

// A data folder the test owns, optionally with its own settings.json.
struct DataDir : TestDataDir {
    // The base takes the saved values first and the settings second, the reverse of this
    // constructor. DataDir({}, "...") therefore seeds the save and leaves the settings empty.
    explicit DataDir(const std::string& settings = {}, const std::string& prefs = {})
        : TestDataDir("boosters", prefs, settings) {}
};

// The fixed seed and the hand-driven clock make a run repeatable. keepDataDir leaves the folder to
// the DataDir that owns it, so a second harness can boot on the first one's save, and `start` sets
// the time at boot, which is how a test acts out hours spent closed.
TestHarness::Options Options(const fs::path& dir, Clock::TimePoint start = ManualClock::DefaultStart()) {
    TestHarness::Options o = MainGameOptions(3);
    o.dataDir = dir;
    o.keepDataDir = true;
    o.clockStart = start;
    return o;
}

// The first frame with the gun switched off, so no coin arrives but the ones under test.
void StartQuietly(TestHarness& h) {
    // A failed ASSERT in a helper returns from the helper only: the failure is recorded, but the
    // calling test runs on.
    ASSERT_TRUE(h.booted());
    ASSERT_NE(Gun::instance, nullptr);
    Gun::instance->SetEnabled(false);
    h.RunFrame();
}

// A press where a player's finger would land: the element's centre on screen.
void Press(TestHarness& h, Button* button) {
    ASSERT_NE(button, nullptr);
    // Asks for the whole hierarchy, since a button that is switched on itself may still sit under
    // a hidden panel where no player could reach it.
    ASSERT_TRUE(button->gameObject().activeInHierarchy()) << button->gameObject().name();
    UIRect* rect = button->GetComponent<UIRect>();
    rect->canvas()->EnsureLayout(true);  // it may have been switched on this frame
    h.Tap(0, rect->ScreenCenter());
}

CanvasPopUp* PopUp() { return GameController::instance->canvasPopUp.Get(); }
bool PopUpShown() { return PopUp()->gameObject().activeSelf(); }
CanvasUpgrade& Boosters() { return *CanvasUpgrade::instance; }
PanelBooster& Panel() { return *CanvasUpgrade::instance->panelBooster; }
bool PanelShown() { return Panel().gameObject().activeSelf(); }

float ScreenX(Component& c) {
    UIRect* rect = c.GetComponent<UIRect>();
    // The layout is forced first because a panel moved by the latest press could otherwise still
    // report its old centre.
    rect->canvas()->EnsureLayout(true);
    return rect->ScreenCenter().x;
}

// The clock jumps only between Pause and Resume, after a paused frame has run, so the whole of
// `seconds` lies in the background. The closing frame lets the game act on its return, so callers
// can check the popup straight away.
void PauseFor(TestHarness& h, double seconds) {
    h.Pause();
    h.RunFrame();
    h.clock().Advance(seconds);
    h.Resume();
    h.RunFrame();
}

// Video settings that keep tests short: a ready video after 1 s, 3 s long.
const char* const kQuickVideo = R"({"adLoadSeconds": 1, "adVideoSeconds": 3})";

}  // namespace

// --- Offline earnings ------------------------------------------------------------------------

TEST(OfflineEarnings, APauseLongerThanThreeMinutesFillsThePopupWithWholeMinutesTimesTheRate) {
    struct Case {
        double away;
        float rate;
        std::optional<int64_t> offer;  // none: no popup
    };
    // The time away is cut to whole minutes before it is multiplied: 3599 s gives 59, and 59 × 7 =
    // 413, where the exact time would give 419. The rate is cut as well, so 6.9 over ten minutes
    // offers 60 and not 69.
    const Case cases[] = {
        {180.0, 5.0f, std::nullopt},  // exactly three minutes pays nothing
        {181.0, 5.0f, 15},            // three whole minutes
        {3599.0, 7.0f, 413},          // 59:59 at 7
        {600.0, 6.9f, 60},            // the rate is truncated first: 6 × 10
        {120.0, 5.0f, std::nullopt},  // a short pause
        // A damaged rate: the amount saturates, never wraps; a negative rate loads as the
        // starting rate of 5.
        {600.0, 3.0e38f, std::numeric_limits<int64_t>::max()},
        {600.0, -5.0f, 50},
    };
    for (const Case& c : cases) {
        // Each row gets a fresh folder and harness, since a close time, a rate or coins left by
        // one row would change the offer of the next.
        DataDir data;
        TestHarness h(Options(data.dir));
        StartQuietly(h);
        // Play a while first: however long ago the last payment, only the pause counts.
        h.RunSeconds(30.0);
        GameController::instance->UpdateOfflineEarningValue(c.rate);
        PauseFor(h, c.away);
        EXPECT_EQ(PopUpShown(), c.offer.has_value()) << c.away;
        if (c.offer) {
            EXPECT_EQ(PopUp()->OfflineMoney(), *c.offer) << c.away;
            // The expected text goes through the game's own number formatter, so the saturated
            // amount needs no hand-written short form here.
            EXPECT_EQ(PopUp()->txtMoney->text(),
                      "O " + Utilities::getStringFromNumber(static_cast<double>(*c.offer), false));
            EXPECT_FALSE(PlayerPrefs::HasKey(PlayerPrefKey::KEY_LAST_TIME_CLOSE_APP))
                << "the close time is spent once the popup has it";
        }
    }
}

TEST(OfflineEarnings, CollectingPaysWhenTheTextLandsAndHidesThePopupAtOnce) {
    DataDir data;
    TestHarness h(Options(data.dir));
    StartQuietly(h);
    PauseFor(h, 600.0);  // ten minutes at the starting rate of 5
    ASSERT_TRUE(PopUpShown());
    ASSERT_EQ(PopUp()->OfflineMoney(), 50);
    const int64_t before = GameController::instance->coin;
    LogCapture log(false);
    Press(h, PopUp()->btnGetMoney);
    EXPECT_FALSE(PopUpShown()) << "hidden on the click";
    EXPECT_TRUE(log.Contains("Get offline money: 50"));
    EXPECT_EQ(GameController::instance->coin, before) << "nothing before the text lands";
    // Long enough for the text to land. The balance and the counter's label are then checked
    // separately, because one could change without the other.
    h.RunSeconds(0.8);
    EXPECT_EQ(GameController::instance->coin, before + 50);
    EXPECT_EQ(CanvasTop::instance->txtCoin->text(), "O " + std::to_string(before + 50));
}

TEST(OfflineEarnings, AnAbsenceWhileClosedIsPaidAtTheNextStartAndAClockSetBackPaysNothing) {
    DataDir data;
    // The three runs share one folder and differ in the time at which they boot. The second boots
    // four minutes after the first, which at the starting rate of 5 offers 4 × 5 = 20.
    const Clock::TimePoint start = ManualClock::DefaultStart();
    {
        TestHarness h(Options(data.dir, start));
        StartQuietly(h);
        h.Quit();
    }
    {
        TestHarness h(Options(data.dir, start + std::chrono::minutes(4)));
        StartQuietly(h);
        ASSERT_TRUE(PopUpShown()) << "four minutes away";
        EXPECT_EQ(PopUp()->OfflineMoney(), 20);
        h.Quit();
    }
    LogCapture log(false);
    // The last quit happened about four minutes after `start`, so a boot one hour before `start`
    // finds a close time that lies in the future. Such a negative absence must offer nothing.
    TestHarness h(Options(data.dir, start - std::chrono::hours(1)));
    StartQuietly(h);
    EXPECT_FALSE(PopUpShown());
    EXPECT_TRUE(log.Contains("No value"));
}

TEST(OfflineEarnings, DoublingByVideoPaysTwiceOnlyWhenTheVideoIsWatched) {
    DataDir data(kQuickVideo);
    TestHarness h(Options(data.dir));
    StartQuietly(h);
    // The video needs 1 s to load. Without one ready, the double button would show nothing and the
    // checks on IsShowing would fail.
    h.RunSeconds(1.5);  // the first video is ready
    GameController::instance->UpdateOfflineEarningValue(150.0f);
    PauseFor(h, 600.0);
    ASSERT_TRUE(PopUpShown());
    // Ten whole minutes at the raised rate: 10 × 150 = 1500, so the doubled payment further down
    // is 3000.
    ASSERT_EQ(PopUp()->OfflineMoney(), 1500);
    const int64_t before = GameController::instance->coin;

    // Closed early: nothing paid, the popup stays for another choice.
    Press(h, PopUp()->btnx2Money);
    ASSERT_TRUE(RewardedVideoAd::instance->IsShowing());
    // One second into a video of three, so the close comes well before the reward is earned.
    h.RunSeconds(1.0);
    Press(h, RewardedVideoAd::instance->closeButton());
    // Two seconds give a wrong payment time to land and also let the next video load, which takes
    // one second and is needed for the second try.
    h.RunSeconds(2.0);
    EXPECT_TRUE(PopUpShown());
    EXPECT_EQ(GameController::instance->coin, before);

    // Watched to the end: the label doubles about 0.6 s later, 3000 arrive on landing.
    Press(h, PopUp()->btnx2Money);
    ASSERT_TRUE(RewardedVideoAd::instance->IsShowing());
    h.RunSeconds(3.0);
    EXPECT_FALSE(RewardedVideoAd::instance->IsShowing());
    EXPECT_EQ(PopUp()->txtMoney->text(), "O 1500");
    h.RunSeconds(0.65);
    EXPECT_EQ(PopUp()->txtMoney->text(), "O 3000");
    EXPECT_TRUE(PopUpShown()) << "hidden only when the doubled amount starts to fly";
    h.RunSeconds(3.0);
    EXPECT_FALSE(PopUpShown());
    EXPECT_EQ(GameController::instance->coin, before + 3000);
    // One offer is paid once: a second reward for it adds nothing.
    PopUp()->GetMoneyX2();
    // As long as the genuine payment was given to land, so a second one would have shown up in the
    // balance by now.
    h.RunSeconds(3.0);
    EXPECT_EQ(GameController::instance->coin, before + 3000);
}

TEST(OfflineEarnings, CoinsStillFlyingToTheCounterAreSavedByAQuit) {
    // Each payment is decided before its text flies: the offer's key is spent, the time warp's
    // diamonds are gone. A quit before the landing must still keep the coins.
    struct Case {
        const char* name;
        int64_t diamonds;
        bool timeWarp;
    };
    for (const Case c : {Case{"collect", 0, false}, Case{"time warp", 7, true}}) {
        DataDir data;
        TestHarness h(Options(data.dir));
        StartQuietly(h);
        GameController& gc = *GameController::instance;
        int64_t paid = 0;
        if (c.timeWarp) {
            gc.SetDiamond(c.diamonds);
            paid = Boosters().GetMoneyAfterTimeWarp(2.0);
            Press(h, Boosters().buttonBoosterTimeWarp->btnBooster);
            Press(h, Panel().btnUseDiamond);
        } else {
            PauseFor(h, 600.0);
            ASSERT_TRUE(PopUpShown());
            paid = PopUp()->OfflineMoney();
            Press(h, PopUp()->btnGetMoney);
        }
        h.RunFrame();
        const int64_t before = gc.coin;
        ASSERT_EQ(PopUp()->CoinsInFlight(), paid) << c.name;
        h.Quit();
        const fs::path file = data.dir / std::string(PlayerPrefs::FileName);
        EXPECT_EQ(SavedValue(file, PlayerPrefKey::KEY_COIN), std::to_string(before + paid)) << c.name;
        // The counters of where coins come from are saved with the coins they count.
        const Stat source = c.timeWarp ? Stat::CoinsFromTimeWarp : Stat::CoinsFromOffline;
        for (bool allTime : {false, true})
            EXPECT_EQ(SavedValue(file, ExtraPrefKey::StatKey(source, allTime)), std::to_string(paid)) << c.name;
        EXPECT_EQ(SavedValue(file, ExtraPrefKey::StatKey(Stat::CoinsEarned, true)), std::to_string(before + paid))
            << c.name;
    }
}

// A game that is killed never reaches its quit save, but every periodic save keeps the close
// time current: the next start pays only the time it was really closed, never the time played.
TEST(OfflineEarnings, AKilledSessionIsNotPaidAsTimeAway) {
    DataDir data;
    const Clock::TimePoint start = ManualClock::DefaultStart();
    {
        TestHarness h(Options(data.dir, start));
        StartQuietly(h);
        for (int minute = 0; minute < 10; ++minute) {  // ten minutes of play, the wall clock along
            h.RunSeconds(60.0);
            h.clock().Advance(60.0);
        }
        h.RunSeconds(20.0);
        // Killed: the harness goes without its quit.
    }
    {
        TestHarness h(Options(data.dir, start + std::chrono::seconds(600 + 30)));
        StartQuietly(h);
        EXPECT_FALSE(PopUpShown()) << "half a minute after the kill is no absence";
        h.RunSeconds(1.0);
    }
    // Killed again at once; ten minutes later the absence is those ten minutes (and the second
    // since the last periodic save), nothing of the first session's.
    TestHarness h(Options(data.dir, start + std::chrono::seconds(600 + 30 + 600)));
    StartQuietly(h);
    ASSERT_TRUE(PopUpShown());
    EXPECT_EQ(PopUp()->OfflineMoney(), 50);
}

TEST(OfflineEarnings, ANewOfferArrivingWhileTheDoubledOneIsShownStaysOpenWithItsOwnAmount) {
    DataDir data(kQuickVideo);
    TestHarness h(Options(data.dir));
    StartQuietly(h);
    h.RunSeconds(1.5);
    PauseFor(h, 600.0);
    ASSERT_EQ(PopUp()->OfflineMoney(), 50);
    GameController& gc = *GameController::instance;
    const int64_t before = gc.coin;
    Press(h, PopUp()->btnx2Money);
    // Just past the end of the 3 s video and short of the 0.6 s or so that the label waits before
    // it doubles. The first offer is therefore still on show when the next pause begins.
    h.RunSeconds(3.1);  // watched: the doubled amount's show begins
    ASSERT_FALSE(RewardedVideoAd::instance->IsShowing());
    // A different rate keeps the two offers apart: the first pays 2 × 50 = 100, the second 10 × 7
    // = 70, and a mix-up of the two would give another total.
    gc.UpdateOfflineEarningValue(7.0);
    PauseFor(h, 600.0);  // back before the doubled amount flew off: a new offer of 70
    ASSERT_EQ(PopUp()->OfflineMoney(), 70);
    h.RunSeconds(3.0);
    EXPECT_EQ(gc.coin, before + 100) << "the doubled first offer still lands";
    ASSERT_TRUE(PopUpShown()) << "the new offer is not hidden by the old one's flight";
    EXPECT_EQ(PopUp()->txtMoney->text(), "O 70");
    Press(h, PopUp()->btnGetMoney);
    h.RunSeconds(1.0);
    EXPECT_EQ(gc.coin, before + 100 + 70);
}

// --- Boosters --------------------------------------------------------------------------------

TEST(Boosters, TheButtonsShowTheirAmountsAndPrices) {
    DataDir data;
    TestHarness h(Options(data.dir));
    StartQuietly(h);
    // The labels are Chinese: 分钟 means minutes and 小时 means hours. The warp's 2 is the same two
    // hours that other tests pass to GetMoneyAfterTimeWarp.
    EXPECT_EQ(Boosters().buttonBoosterSpeed->txtUsageTime->text(), "1 分钟");
    EXPECT_EQ(Boosters().buttonBoosterTimeWarp->txtUsageTime->text(), "2 小时");
    EXPECT_EQ(Boosters().buttonBoosterCooldown->txtUsageTime->text(), "2 分钟");
    EXPECT_EQ(Boosters().buttonBoosterRevenue->txtUsageTime->text(), "2 分钟");
    EXPECT_EQ(Boosters().buttonBoosterTimeWarp->txtDiamond->text(), "7");
}

TEST(Boosters, PressingABoosterOpensItsPanelAnotherSwitchesItAndTheSameOneTwiceClosesIt) {
    DataDir data;
    TestHarness h(Options(data.dir));
    StartQuietly(h);
    Press(h, Boosters().buttonBoosterSpeed->btnBooster);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Panel().type, BoosterType::Speed);
    EXPECT_EQ(Panel().txtNumOfDiamond->text(), "5");
    // One panel serves all these buttons and is moved from one to the next, so type, price and
    // place are checked again after each switch. Half a pixel allows for rounding in the layout.
    EXPECT_NEAR(ScreenX(Panel()), ScreenX(*Boosters().buttonBoosterSpeed), 0.5f) << "above the button";
    EXPECT_GT(Panel().GetComponent<UIRect>()->ScreenCenter().y,
              Boosters().buttonBoosterSpeed->GetComponent<UIRect>()->ScreenCenter().y);

    Press(h, Boosters().buttonBoosterCooldown->btnBooster);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Panel().type, BoosterType::Cooldown);
    EXPECT_EQ(Panel().txtNumOfDiamond->text(), "8");
    EXPECT_NEAR(ScreenX(Panel()), ScreenX(*Boosters().buttonBoosterCooldown), 0.5f);

    Press(h, Boosters().buttonBoosterCooldown->btnBooster);
    EXPECT_FALSE(PanelShown());
    // The overlay is an object of its own, so the hidden panel does not prove that it went too.
    EXPECT_FALSE(Panel().overlay->activeSelf());

    // Over the last button the panel stops at the screen's edge.
    Press(h, Boosters().buttonBoosterRevenue->btnBooster);
    ASSERT_TRUE(PanelShown());
    glm::vec2 corners[4];
    Panel().GetComponent<UIRect>()->ScreenCorners(corners);
    EXPECT_LE(corners[1].x, static_cast<float>(Screen::width()) + 0.5f);
}

TEST(Boosters, SevenDiamondsBuyTheTimeWarpAndSixDoNot) {
    DataDir data;
    TestHarness h(Options(data.dir));
    StartQuietly(h);
    GameController& gc = *GameController::instance;
    // One diamond below the price, to test the limit from both sides: six must buy nothing and
    // seven must be enough.
    gc.SetDiamond(6);
    Press(h, Boosters().buttonBoosterTimeWarp->btnBooster);
    ASSERT_TRUE(PanelShown());
    EXPECT_FALSE(Panel().btnUseDiamond->interactable());
    Panel().BuyBooster();  // checks on its own too
    EXPECT_EQ(gc.diamond, 6);
    // The refused purchase leaves the panel open, and a second press on the same button closes it.
    // Without this line the next press would hide the panel instead of showing it.
    Boosters().HidePanelBooster();

    gc.SetDiamond(7);
    const int64_t before = gc.coin;
    const int64_t warp = Boosters().GetMoneyAfterTimeWarp(2.0);
    // The arguments are level, reload speed, unlocked items and hours. This new game is at level 1
    // with no item unlocked, hence the 1 and the 0.
    EXPECT_EQ(warp, CanvasUpgrade::TimeWarpMoney(1, Gun::instance->reloadSpeed, 0, 2.0));
    Press(h, Boosters().buttonBoosterTimeWarp->btnBooster);
    ASSERT_TRUE(Panel().btnUseDiamond->interactable());
    Press(h, Panel().btnUseDiamond);
    EXPECT_EQ(gc.diamond, 0);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(gc.coin, before) << "paid when the text lands";
    EXPECT_FALSE(PopUpShown()) << "the time warp flies without the popup";
    ASSERT_FALSE(Boosters().buttonUpgradePower->interactable()) << "no coins for the first upgrade yet";
    h.RunSeconds(1.0);
    EXPECT_EQ(gc.coin, before + warp);
    EXPECT_TRUE(Boosters().buttonUpgradePower->interactable()) << "the upgrades follow the coins on landing";
    EXPECT_TRUE(Boosters().buttonBoosterTimeWarp->btnBooster->interactable()) << "the time warp is always idle";
}

TEST(Boosters, TheSpeedBoosterRunsItsMinuteAndThirtySecondsLeftSurviveATenMinutePause) {
    DataDir data;
    TestHarness h(Options(data.dir));
    StartQuietly(h);
    GameController& gc = *GameController::instance;
    ButtonBooster& speed = *Boosters().buttonBoosterSpeed;
    // Exactly the booster's price, so the balance must drop to zero and not merely get smaller.
    gc.SetDiamond(5);
    Press(h, speed.btnBooster);
    Press(h, Panel().btnUseDiamond);
    EXPECT_EQ(gc.diamond, 0);
    EXPECT_EQ(gc.factorSpeed, 2);
    EXPECT_FALSE(speed.btnBooster->interactable());
    EXPECT_TRUE(speed.imgOverlay->gameObject().activeSelf());
    EXPECT_TRUE(speed.txtCooldownTime->gameObject().activeSelf());
    EXPECT_FALSE(speed.txtUsageTime->gameObject().activeSelf());

    // Of the 60 s bought, 29.5 are played, which leaves 30.5. The label drops the fraction and
    // shows 00:30s.
    h.RunSeconds(29.5);
    EXPECT_NEAR(speed.timeRemaining, 30.5, 0.05);
    EXPECT_EQ(speed.txtCooldownTime->text(), "00:30s");
    // Long enough to use up the booster many times over if background time counted. The tolerance
    // below only has to cover the frames that PauseFor itself runs.
    PauseFor(h, 600.0);
    EXPECT_NEAR(speed.timeRemaining, 30.5, 0.05) << "the background time does not count";
    EXPECT_EQ(gc.factorSpeed, 2);

    // The 30.5 s left run out with half a second to spare.
    h.RunSeconds(31.0);
    EXPECT_FALSE(speed.isBoosterUsed);
    EXPECT_EQ(gc.factorSpeed, 1);
    EXPECT_TRUE(speed.btnBooster->interactable());
    EXPECT_FALSE(
        SavedValue(data.dir / std::string(PlayerPrefs::FileName), PlayerPrefKey::KEY_BOOSTER_SPEED_TIME_REMAING))
        << "the key goes when the booster ends, flushed at once";
}

TEST(Boosters, TheRevenueBoosterDoublesIncomeForTwoMinutesWithTheMoneyGlow) {
    DataDir data;
    TestHarness h(Options(data.dir));
    StartQuietly(h);
    GameController& gc = *GameController::instance;
    gc.SetDiamond(5);
    Press(h, Boosters().buttonBoosterRevenue->btnBooster);
    Press(h, Panel().btnUseDiamond);
    EXPECT_EQ(gc.factorMoney, 2);
    EXPECT_TRUE(CanvasTop::instance->particle_star->activeSelf());
    // The two waits enclose the end at 120 s: still doubled after 119 s, back to normal after
    // 120.5 s. A booster that is too short fails the first check and one that is too long fails
    // the second.
    h.RunSeconds(119.0);
    EXPECT_EQ(gc.factorMoney, 2);
    h.RunSeconds(1.5);
    EXPECT_EQ(gc.factorMoney, 1);
    EXPECT_FALSE(CanvasTop::instance->particle_star->activeSelf());
}

TEST(Boosters, ACooldownBoosterRunningAtQuitContinuesWithItsTimeAfterARestart) {
    DataDir data;
    const Clock::TimePoint start = ManualClock::DefaultStart();
    {
        TestHarness h(Options(data.dir, start));
        StartQuietly(h);
        GameController::instance->SetDiamond(8);
        Press(h, Boosters().buttonBoosterCooldown->btnBooster);
        Press(h, Panel().btnUseDiamond);
        EXPECT_FLOAT_EQ(GameController::instance->factorCooldown, 2.0f);
        h.RunSeconds(20.0);
        h.Quit();
    }
    // An hour later: the closed time does not count.
    TestHarness h(Options(data.dir, start + std::chrono::hours(1)));
    StartQuietly(h);
    ButtonBooster& cooldown = *Boosters().buttonBoosterCooldown;
    EXPECT_TRUE(cooldown.isBoosterUsed);
    // Of the 120 s bought, 20 were played before the quit, so 100 remain. The tolerance covers the
    // few frames run around the presses, the quit and the new start.
    EXPECT_NEAR(cooldown.timeRemaining, 100.0, 0.1);
    EXPECT_FLOAT_EQ(GameController::instance->factorCooldown, 2.0f);
    EXPECT_FALSE(cooldown.btnBooster->interactable());
}

// A damaged save can hold more time than a booster runs: it runs its usage time at most.
TEST(Boosters, AStoredBoosterTimeIsAtMostItsUsageTime) {
    DataDir data({}, "KEY_BOOSTER_SPEED_TIME_REMAING : 5000 : System.String ; "
                     "KEY_BOOSTER_REVENUE_TIME_REMAING : 90 : System.String");
    TestHarness h(Options(data.dir));
    StartQuietly(h);
    EXPECT_NEAR(Boosters().buttonBoosterSpeed->timeRemaining, 60.0, 0.02);
    EXPECT_NEAR(Boosters().buttonBoosterRevenue->timeRemaining, 90.0, 0.02) << "within its 120 s: as stored";
}

TEST(Boosters, ASpeedBoosterRestoredAtStartUpPlaysItsLoopOnce) {
    // The save looks as if the last session had ended with 30 s of the booster left, so the
    // restore is tested without buying one first.
    DataDir data({}, "KEY_BOOSTER_SPEED_TIME_REMAING : 30 : System.String");
    TestHarness h(Options(data.dir));
    StartQuietly(h);
    ASSERT_TRUE(Boosters().buttonBoosterSpeed->isBoosterUsed);
    // Gives a second start of the loop, should one come a frame later, the time to happen before
    // the count is taken.
    h.RunFrames(2);
    const AudioClip* loop = SoundController::instance->SoundAudioSources[23]->clip().get();
    ASSERT_NE(loop, nullptr);
    // Two copies playing at once would leave the booster's own state looking right, so the players
    // of the clip are counted in the audio system.
    EXPECT_EQ(AudioSystem::Get().PlayingCount(loop), 1);
}

TEST(Boosters, TheTimeWarpPaysForTheUnlockedItemsToo) {
    struct Case {
        int level;
        int unlocked;
    };
    for (const Case c : {Case{3, 1}, Case{500, 7}}) {
        DataDir data({}, "KEY_LEVEL : " + std::to_string(c.level) + " : System.Int32 ; ");
        TestHarness h(Options(data.dir));
        StartQuietly(h);
        ASSERT_EQ(CanvasItem::instance->GetNumItemUnlocked(), c.unlocked);
        // The expected amount below uses a literal 2.0 for the reload speed. If the starting value
        // changes, this line names the cause instead of leaving only a wrong sum of coins.
        ASSERT_DOUBLE_EQ(Gun::instance->reloadSpeed, 2.0);
        const int64_t warp = Boosters().GetMoneyAfterTimeWarp(2.0);
        EXPECT_EQ(warp, CanvasUpgrade::TimeWarpMoney(c.level, 2.0, c.unlocked, 2.0)) << c.level;
        // The comparison above sets one game function against another and would miss a change made
        // to both. This literal, 9,000 + 18,000 = 27,000, pins the formula itself.
        if (c.level == 3) {
            EXPECT_EQ(warp, 27'000) << "the gun's 9,000 and item 1's 18,000";
        }
    }
}

TEST(Boosters, TheCooldownBoosterHalvesTheRechargesLeftAndShowsItsRingsUntilItEnds) {
    // The level makes the items usable and the eight diamonds are the booster's price. Both are
    // written to the save so that the game boots with them.
    DataDir data({}, "KEY_LEVEL : 500 : System.Int32 ; KEY_DIAMOND : 8 : System.Int64 ; ");
    TestHarness h(Options(data.dir));
    StartQuietly(h);
    h.RunSeconds(0.5);
    CanvasItem& bar = *CanvasItem::instance;
    ButtonItem* first = bar.listBtnItem[0];
    // The booster shortens recharges that are already running, so one has to be started before it
    // is bought.
    bar.ButtonItem1();
    ASSERT_TRUE(first->isItemWaiting);
    h.RunSeconds(1.0);
    const double left = first->remainingTime;
    Press(h, Boosters().buttonBoosterCooldown->btnBooster);
    Press(h, Panel().btnUseDiamond);
    EXPECT_FLOAT_EQ(GameController::instance->factorCooldown, 2.0f);
    // Two frames pass in the two presses after `left` is read, which is the 2/60 s taken off. With
    // 40 s left, for example, the expected value is 20 − 0.033 = 19.967.
    EXPECT_NEAR(first->remainingTime, left / 2.0 - 2.0 / 60.0, 0.05) << "halved when the booster starts";
    // The rings belong to the booster and not to a running recharge: they must show on each button
    // although only the first item was used.
    for (const ButtonItem* b : bar.listBtnItem) EXPECT_TRUE(b->imgCooldownEffect->gameObject().activeSelf());
    // One second more than the booster's two minutes, so the factor and the rings must both be
    // back to normal.
    h.RunSeconds(121.0);
    EXPECT_FLOAT_EQ(GameController::instance->factorCooldown, 1.0f);
    for (const ButtonItem* b : bar.listBtnItem) EXPECT_FALSE(b->imgCooldownEffect->gameObject().activeSelf());
}

TEST(Boosters, AVideoPlaysItsOverlayFirstAndStartsTheBoosterOnlyWhenWatched) {
    DataDir data(kQuickVideo);
    TestHarness h(Options(data.dir));
    StartQuietly(h);
    GameController& gc = *GameController::instance;
    Press(h, Boosters().buttonBoosterSpeed->btnBooster);
    EXPECT_FALSE(Panel().btnWatchAds->interactable()) << "no video loaded yet";
    Boosters().HidePanelBooster();
    h.RunSeconds(1.0);

    // Closed early: nothing, and the request stays pending.
    Press(h, Boosters().buttonBoosterRevenue->btnBooster);
    ASSERT_TRUE(Panel().btnWatchAds->interactable());
    Press(h, Panel().btnWatchAds);
    EXPECT_FALSE(PanelShown());
    ASSERT_TRUE(RewardedVideoAd::instance->IsShowing());
    Press(h, RewardedVideoAd::instance->closeButton());
    EXPECT_FALSE(RewardedVideoAd::instance->IsShowing());
    EXPECT_EQ(gc.factorMoney, 1);
    // The revenue request is still pending here. The speed request that follows has to replace it,
    // or the next watched video would start the wrong booster.
    EXPECT_EQ(AdsControl::instance->boosterType, BoosterType::Revenue);

    // The next video loads by itself; watched to the end, it starts the booster.
    h.RunSeconds(1.0);
    Press(h, Boosters().buttonBoosterSpeed->btnBooster);
    Press(h, Panel().btnWatchAds);
    ASSERT_TRUE(RewardedVideoAd::instance->IsShowing());
    EXPECT_EQ(gc.factorSpeed, 1) << "the video comes first";
    h.RunSeconds(3.0);
    EXPECT_FALSE(RewardedVideoAd::instance->IsShowing());
    EXPECT_EQ(gc.factorSpeed, 2);
    // No diamonds were handed out in this test, so a booster earned by video must leave the count
    // at zero and not push it below.
    EXPECT_EQ(gc.diamond, 0);
    // Cleared once the reward is handed over, so that a later reward does not start the speed
    // booster again.
    EXPECT_EQ(AdsControl::instance->boosterType, BoosterType::None);
}

TEST(Boosters, AutomaticItemUseIsSwitchedOnOnlyByAWatchedVideo) {
    DataDir data(kQuickVideo);
    TestHarness h(Options(data.dir));
    StartQuietly(h);
    h.RunSeconds(1.5);
    GameController& gc = *GameController::instance;
    // The first two toggles ask for a video because automatic use is off. The third finds it on
    // and switches it off directly.
    gc.OnToggleAutoUseItem(nullptr);
    ASSERT_TRUE(RewardedVideoAd::instance->IsShowing());
    Press(h, RewardedVideoAd::instance->closeButton());
    EXPECT_FALSE(CanvasItem::instance->isAutoUse) << "closed early";
    // The closed video is used up, and the next one needs its 1 s to load before the toggle can
    // show it.
    h.RunSeconds(1.5);
    gc.OnToggleAutoUseItem(nullptr);
    ASSERT_TRUE(RewardedVideoAd::instance->IsShowing());
    h.RunSeconds(3.1);
    EXPECT_TRUE(CanvasItem::instance->isAutoUse);
    gc.OnToggleAutoUseItem(nullptr);
    EXPECT_FALSE(CanvasItem::instance->isAutoUse) << "switching off needs no video";
    EXPECT_FALSE(RewardedVideoAd::instance->IsShowing());
}

TEST(Boosters, ATimeWarpVideoWatchedWhileThePopupIsOpenAlsoPaysThePopupTwice) {
    DataDir data(kQuickVideo);
    TestHarness h(Options(data.dir));
    StartQuietly(h);
    h.RunSeconds(1.5);
    PauseFor(h, 600.0);
    ASSERT_TRUE(PopUpShown());
    GameController& gc = *GameController::instance;
    const int64_t before = gc.coin;
    // Asked before the video starts, so the expected sum does not depend on anything the payout
    // changes.
    const int64_t warp = Boosters().GetMoneyAfterTimeWarp(2.0);
    AdsControl::instance->ShowRewardBasedVideo(BoosterType::TimeWarp);
    // Covers the 3 s video, the wait of about 0.6 s before the label doubles, and the flight of
    // both texts.
    h.RunSeconds(8.0);
    // One video pays for two things: the warp that was requested and the open offer doubled. Ten
    // minutes at rate 5 are 50, and 2 × 50 = 100.
    EXPECT_EQ(gc.coin, before + warp + 100);
}

TEST(Boosters, WithoutAVideoTheRequestIsRefusedAndTheButtonsAreRefreshed) {
    DataDir data(R"({"adFill": "never", "adLoadSeconds": 0.5})");
    TestHarness h(Options(data.dir));
    StartQuietly(h);
    h.RunSeconds(2.0);
    EXPECT_FALSE(AdsControl::instance->GetRewardAvailable());
    LogCapture log(false);
    Boosters().SpeedBooster();
    EXPECT_TRUE(log.Contains("Reward based video ad is not ready yet"));
    EXPECT_FALSE(RewardedVideoAd::instance->IsShowing());
    EXPECT_TRUE(Boosters().buttonBoosterSpeed->btnBooster->interactable());

    // A booster running meanwhile keeps its time: the request gives back none of the time run
    // since its last save (a free half minute at every press before).
    GameController& gc = *GameController::instance;
    ButtonBooster& speed = *Boosters().buttonBoosterSpeed;
    gc.SetDiamond(5);
    Press(h, speed.btnBooster);
    Press(h, Panel().btnUseDiamond);
    h.RunSeconds(30.0);
    const double left = speed.timeRemaining;
    ASSERT_NEAR(left, 30.0, 0.1);
    Boosters().MoneyBooster();
    EXPECT_DOUBLE_EQ(speed.timeRemaining, left);
    EXPECT_TRUE(speed.isBoosterUsed);
    EXPECT_FALSE(speed.btnBooster->interactable()) << "a running booster stays dimmed";
    EXPECT_TRUE(Boosters().buttonBoosterRevenue->btnBooster->interactable());
    h.RunSeconds(31.0);
    EXPECT_FALSE(speed.isBoosterUsed);

    // The popup's double button without a video: a new load, nothing paid, the popup stays.
    PauseFor(h, 600.0);
    ASSERT_TRUE(PopUpShown());
    const int64_t before = GameController::instance->coin;
    Press(h, PopUp()->btnx2Money);
    h.RunSeconds(2.0);
    EXPECT_FALSE(RewardedVideoAd::instance->IsShowing());
    EXPECT_TRUE(PopUpShown());
    EXPECT_EQ(GameController::instance->coin, before);
}

// --- Services --------------------------------------------------------------------------------

TEST(Services, AnalyticsRecordsStartLoadPauseResumeAndQuitInOrderOneJsonObjectALine) {
    DataDir data;
    {
        TestHarness h(Options(data.dir));
        StartQuietly(h);
        // Well under the three minutes that bring up an offer, so no popup joins in and the pause
        // adds just its own two events.
        PauseFor(h, 10.0);
        h.Quit();
    }
    // Read after the harness is destroyed, when the game no longer writes to the file.
    std::ifstream in(data.dir / std::string(Analytics::kFileName));
    std::vector<std::string> events;
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions switched off, a broken line comes back as a discarded value. The check
        // below then fails and prints the line, where a throw would end the test without showing
        // it.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(j.is_object()) << line;
        events.push_back(j.value("event", ""));
        if (events.back() == "level_start") {
            EXPECT_EQ(j.value("level", ""), "Load");
        }
    }
    // Comparing the whole list checks the order and the number together: a missing, swapped or
    // repeated event fails.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "level_start", "pause", "resume", "quit"}));
}

TEST(Services, TheAdApplicationKeyNeverReachesTheLog) {
    DataDir data(R"({"adAppKey": "feedfacefeedfacefeedfacefeedface"})");
    // Begins before the harness boots, so lines written during start-up are searched as well.
    LogCapture log;
    {
        TestHarness h(Options(data.dir));
        StartQuietly(h);
        h.RunSeconds(1.0);
        h.Quit();
    }
    // Shows that the ad service did start and write to the log. Without this, a run that logged
    // nothing would pass the search below.
    EXPECT_TRUE(log.Contains("Developer Develop callback SDK initSuccess"));
    // The key repeats one short piece, and the search looks for that piece, so a key printed only
    // in part is found too.
    for (const auto& l : log.lines()) EXPECT_EQ(l.text.find("feedface"), std::string::npos) << l.text;
}

// Writes the purchase panel and the video overlay as a player sees them when
// IB_BOOSTERS_SCREENSHOT names a folder (a look, not a check).
TEST(Boosters, Screenshots) {
    const char* dir = std::getenv("IB_BOOSTERS_SCREENSHOT");
    if (!dir) GTEST_SKIP() << "set IB_BOOSTERS_SCREENSHOT=/tmp to write panel.png and video.png";
    DataDir data(kQuickVideo);
    TestHarness::Options o = Options(data.dir);
    // A part of the size that cannot be read keeps its default: "720" alone changes the width and
    // leaves the height.
    if (const char* size = std::getenv("IB_BOOSTERS_SCREENSHOT_SIZE"))  // e.g. 720x1280
        std::sscanf(size, "%dx%d", &o.screenSize.x, &o.screenSize.y);
    TestHarness h(std::move(o));
    StartQuietly(h);
    // Six diamonds are short of the cooldown booster's price of 8, while the video is ready after
    // 1.5 s. The picture therefore shows one way to pay switched off and the other switched on.
    GameController::instance->SetDiamond(6);
    h.RunSeconds(1.5);
    Press(h, Boosters().buttonBoosterCooldown->btnBooster);
    h.RunFrame();
    RendererModule* r = RendererModule::Find();
    ASSERT_NE(r, nullptr);
    std::string error;
    EXPECT_TRUE(r->SaveScreenshot(std::string(dir) + "/panel.png", &error)) << error;
    Press(h, Panel().btnWatchAds);
    // Still inside the 3 s video, so the overlay is on screen when the picture is taken.
    h.RunSeconds(1.2);
    EXPECT_TRUE(r->SaveScreenshot(std::string(dir) + "/video.png", &error)) << error;
}

TEST(Services, AReloadedSceneKeepsTheAdManagerAndAnalyticsAndGetsItsOwnAdsFront) {
    DataDir data;
    TestHarness h(Options(data.dir));
    StartQuietly(h);
    ADManager* manager = ADManager::instance;
    AnalyticsControl* analytics = AnalyticsControl::instance;
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(analytics, nullptr);
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
    h.RunFrames(3);
    EXPECT_EQ(ADManager::instance, manager);
    EXPECT_EQ(AnalyticsControl::instance, analytics);
    ASSERT_NE(AdsControl::instance, nullptr);
    EXPECT_EQ(h.FindAll<AdsControl>().size(), 1u);
    EXPECT_EQ(h.FindAll<ADManager>().size(), 1u);
    EXPECT_EQ(h.FindAll<RewardedVideoAd>().size(), 1u);
    EXPECT_NE(GameController::instance->canvasPopUp, nullptr);
    EXPECT_NE(CanvasUpgrade::instance, nullptr);
}

TEST(Services, ADamagedSettingsFileAndANonWebAddressAreRefusedWithAClearLine) {
    // The trailing comma and the missing brace make the whole text invalid, so the address inside
    // it must not be used either.
    DataDir data(R"({"socialPageUrl": "file:///etc/passwd", )");  // cut short
    LogCapture log;
    TestHarness h(Options(data.dir));
    StartQuietly(h);
    EXPECT_TRUE(log.Contains("Settings file " + (data.dir / "settings.json").string() +
                             " is damaged (not a JSON object); it is ignored"));
    // Waits for a video under the shipped settings, since this damaged file gives no load time.
    h.RunSeconds(2.5);
    EXPECT_TRUE(AdsControl::instance->GetRewardAvailable()) << "the shipped settings still serve";

    std::ofstream(data.dir / "settings.json")
        << R"({"socialPageUrl": "file:///etc/passwd", "storePageUrl": "https://www.example.com/store"})";
    // Takes in the file just rewritten while the game keeps running; the values in use until now
    // came from the shipped settings.
    Settings::Reload();
    std::vector<std::string> opened;
    // Records each address in place of a browser and reports success, so the test opens no page
    // and can see exactly what would have been opened.
    WebPage::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    log.Clear();
    AdsControl::instance->ShowFB();
    AdsControl::instance->RateMyGame();
    // The opener refers to the local `opened` and is set through a static call, so it would
    // outlive this test. Left in place, a later test could write to a vector that is gone.
    WebPage::SetOpener(nullptr);
    EXPECT_TRUE(log.Contains("Refused to open a page that is not an http or https address: file:///etc/passwd"));
    // The list holds the https address alone, which shows that the refused one was stopped before
    // it reached the opener.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://www.example.com/store"}));
}

// --- Scripted play ---------------------------------------------------------------------------

namespace {

// Plays the script through the mouse's input path until it ends (it ends with a quit).
void PlayScript(TestHarness& h, const std::string& text) {
    std::string error;
    std::optional<Script> script = Script::Parse(text, "boosters.txt", &error);
    ASSERT_TRUE(script) << error;
    auto owned = std::make_unique<ScriptPlayer>(*script, &h.clock());
    // Taken before the move: the engine owns the player from then on, and the reference stays
    // usable because the object itself does not move.
    ScriptPlayer& player = *owned;
    h.engine().AddModule(std::move(owned));
    // The cap of 60 × 120 = 7200 frames, two minutes at 60 frames a second, turns a script that
    // never ends into a failed check below instead of a test that hangs.
    for (int frames = 0; !player.finished() && !h.engine().hasQuit() && frames < 60 * 120; ++frames) h.RunFrame();
    EXPECT_FALSE(player.failed()) << player.error();
    EXPECT_TRUE(h.engine().hasQuit());
}

}  // namespace

TEST(ScriptedPlay, TenMinutesAwayAtRateFiveCollectFiftyCoinsThroughThePopup) {
    DataDir data;
    TestHarness h(Options(data.dir));
    StartQuietly(h);
    PlayScript(h,
               "1 pause 600\n"
               "1 tap @ButtonGetMoney within 1\n"
               "3 quit\n");
    // The gun is off and the new save starts without coins, so the total in the file is the offer
    // alone: ten minutes × 5 = 50.
    EXPECT_EQ(SavedValue(data.dir / std::string(PlayerPrefs::FileName), PlayerPrefKey::KEY_COIN), "50");
}

TEST(ScriptedPlay, ABoosterBoughtWithDiamondsKeepsItsTimeThroughAPauseIntoTheSave) {
    DataDir data;
    TestHarness h(Options(data.dir));
    StartQuietly(h);
    GameController::instance->SetDiamond(5);
    // The script's times are seconds of play from its start, so the ten minutes paused at 20 delay
    // neither the tap at 20 nor the quit at 30. The pause also brings up an offer, which the
    // script collects on its way.
    PlayScript(h,
               "0.5 tap @buttonBoosterSpeed\n"
               "0.5 tap @btnUseDiamond within 1\n"
               "20 pause 600\n"
               "20 tap @ButtonGetMoney within 1\n"
               "30 quit\n");
    const fs::path file = data.dir / std::string(PlayerPrefs::FileName);
    EXPECT_EQ(SavedValue(file, PlayerPrefKey::KEY_DIAMOND), "0");
    const auto left = SavedValue(file, PlayerPrefKey::KEY_BOOSTER_SPEED_TIME_REMAING);
    // Stops here if the key is absent, because the next check reads the optional's value.
    ASSERT_TRUE(left);
    // Bought about half a second in, quit at 30 s of play: 30 s of its minute remain; the ten
    // minutes in the background did not count.
    EXPECT_NEAR(std::stod(*left), 30.5, 0.1);
}
