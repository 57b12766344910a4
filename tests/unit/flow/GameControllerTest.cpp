// The game controller on its own: diamonds, the save of a bonus level, the level sequence's
// branches, the bonus countdown, the background choice, offline time and the floating labels.
// The world holds the controller, a top bar with its texts and a coin-label pool; no grid, so
// the level steps that need one are skipped as the controller skips them.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/PlayerPrefKey.h"
#include "flow/FloatingLabels.h"
#include "flow/GameController.h"
#include "grid/CoinObjectPooler.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "support/LogCapture.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/object/Template.h"
#include "support/TestHarness.h"
#include "platform/ui/Text.h"
#include "platform/render/TextMesh.h"
#include "platform/object/World.h"
#include "ui/CanvasPopUp.h"
#include "ui/CanvasTop.h"
#include "ui/CoinText.h"

namespace {

struct ControllerWorld {
    TestHarness h;
    Template label{"Tests/CoinText", [](GameObject& root) {
                       auto* mesh = root.AddComponent<TextMesh>();
                       root.AddComponent<CoinText>()->textCoin = mesh;
                   }};
    GameController* gc = nullptr;
    CanvasTop* top = nullptr;
    CanvasPopUp* popup = nullptr;  // the offline popup, when asked for

    explicit ControllerWorld(bool withPopUp = false) {
        World& w = h.world();
        w.BeginBuild();
        GameObject::Create("World")->SetTag("World");
        gc = GameObject::Create("GameController")->AddComponent<GameController>();
        GameObject* bar = GameObject::Create("CanvasTop");
        top = bar->AddComponent<CanvasTop>();
        top->txtCurrentLevel = GameObject::Create("Level", bar)->AddComponent<Text>();
        top->txtCoin = GameObject::Create("Coin", bar)->AddComponent<Text>();
        top->txtDiamond = GameObject::Create("Diamond", bar)->AddComponent<Text>();
        top->txtTimeBonus = GameObject::Create("TimeBonus", bar)->AddComponent<Text>();
        top->imgDiamond = GameObject::Create("ImgDiamond", bar)->AddComponent<Image>();
        GameObject* pool = GameObject::Create("CoinObjectPooler");
        auto* coins = pool->AddComponent<CoinObjectPooler>();
        coins->pooledObject = &label;
        coins->pooledAmount = 2;
        if (withPopUp) {
            GameObject* card = GameObject::Create("CanvasPopUp");
            popup = card->AddComponent<CanvasPopUp>();
            card->SetActive(false);
            gc->canvasPopUp = popup;
        }
        w.EndBuild();
        h.RunFrame();
    }
    std::string LevelText() const { return top->txtCurrentLevel->text(); }
};

}  // namespace

TEST(GameController, StartsFromTheStoreAndShowsIt) {
    ControllerWorld w;
    EXPECT_EQ(w.gc->currentLevel, 1);
    EXPECT_EQ(w.LevelText(), "关卡 1");
    EXPECT_EQ(w.top->txtCoin->text(), "O 0");
    EXPECT_EQ(w.top->txtDiamond->text(), "0");
    EXPECT_FALSE(w.top->txtTimeBonus->gameObject().activeSelf()) << "the bonus time shows only in a bonus level";
    // AddCoin refreshes the display at once: 1234567 / 1000000 is shown as 1.23M. AddCoinForBonus
    // differs, as it leaves the display to the flying label.
    w.gc->AddCoin(1234567, glm::vec3(0.0f));
    EXPECT_EQ(w.gc->coin, 1234567);
    EXPECT_EQ(w.top->txtCoin->text(), "O 1.23M");
    w.gc->SetDiamond(12);
    EXPECT_EQ(w.top->txtDiamond->text(), "12");
}

TEST(GameController, ImpossibleSavedNumbersAreBroughtBackIntoRange) {
    struct Case {
        int32_t level;
        int64_t coin, diamond;
        int32_t levelAfter;
        int64_t coinAfter, diamondAfter;
    };
    // Each row gives level, coins and diamonds as saved, then the same three as loaded. Levels are
    // pulled into 1 to 1000, so -4 becomes 1 and 1001 becomes 1000; negative amounts become 0.
    const Case cases[] = {
        {-4, -10, -1, 1, 0, 0}, {0, 5, 6, 1, 5, 6}, {1001, 7, 0, 1000, 7, 0}, {1000, 0, 0, 1000, 0, 0}};
    for (const Case& c : cases) {
        ControllerWorld w;
        // The world has already started, so the bad values are stored afterwards and loaded by
        // hand. The log then holds only what these three loads write.
        PlayerPrefs::SetInt(PlayerPrefKey::KEY_LEVEL, c.level);
        PlayerPrefs::SetLong(PlayerPrefKey::KEY_COIN, c.coin);
        PlayerPrefs::SetLong(PlayerPrefKey::KEY_DIAMOND, c.diamond);
        LogCapture log;
        w.gc->LoadLevel();
        w.gc->LoadCoin();
        w.gc->LoadDiamond();
        EXPECT_EQ(w.gc->currentLevel, c.levelAfter) << c.level;
        EXPECT_EQ(w.gc->coin, c.coinAfter) << c.coin;
        EXPECT_EQ(w.gc->diamond, c.diamondAfter) << c.diamond;
        const bool fixedSomething = c.level != c.levelAfter || c.coin != c.coinAfter || c.diamond != c.diamondAfter;
        // Works in both directions: a corrected value must be reported, and a legal one must load
        // without an error.
        EXPECT_EQ(log.Count(LogLevel::Error) > 0, fixedSomething) << c.level;
    }
}

TEST(GameController, EnoughDiamondsForEachBooster) {
    ControllerWorld w;
    struct Case {
        BoosterType type;
        int64_t diamonds;
        bool enough;
    };
    // The prices show at their edges: 7 for TimeWarp, 5 for Speed and 8 for Cooldown, where having
    // exactly the price is enough. None costs nothing, but a balance of -1 still fails it.
    const Case cases[] = {
        {BoosterType::TimeWarp, 6, false}, {BoosterType::TimeWarp, 7, true},  {BoosterType::Speed, 4, false},
        {BoosterType::Speed, 5, true},     {BoosterType::Cooldown, 7, false}, {BoosterType::Cooldown, 8, true},
        {BoosterType::Revenue, 5, true},   {BoosterType::None, 0, true},      {BoosterType::None, -1, false},
    };
    for (const Case& c : cases) {
        // Set directly, so neither the store nor the display takes part in the check.
        w.gc->diamond = c.diamonds;
        EXPECT_EQ(w.gc->CheckIsEnoughDiamond(c.type), c.enough)
            << "type " << static_cast<int>(c.type) << " with " << c.diamonds;
    }
}

TEST(GameController, ABonusLevelIsSavedAsTheLevelAfterIt) {
    ControllerWorld w;
    w.gc->currentLevel = 5;
    w.gc->isBonus = true;
    // The bonus follows boss level 5, so 6 is stored and a restart goes on from there. Only the
    // stored number moves: currentLevel stays 5, as the second save shows.
    w.gc->SaveLevel();
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefKey::KEY_LEVEL, 0), 6);
    w.gc->isBonus = false;
    w.gc->SaveLevel();
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefKey::KEY_LEVEL, 0), 5);
}

TEST(GameController, GoToNextLevelBranches) {
    struct Case {
        int32_t level;
        int32_t after;
        bool bonus;
        bool endOfRun;
    };
    // A multiple of 5 below 1000 turns into its bonus level and keeps its number; other levels
    // from 1 to 999 go up by one. The end of the run is decided before the multiple of 5, since
    // 1000 is one too and gets no bonus.
    const Case cases[] = {
        {1, 2, false, false},
        {4, 5, false, false},
        {5, 5, true, false},
        {999, 1000, false, false},
        {995, 995, true, false},
        {1000, 1000, false, true},
        {1500, 1500, false, true},
        // 0 is a multiple of 5 below 1000, so it counts as a boss level; below it the run is over.
        {0, 0, true, false},
        {-3, -3, false, true},
    };
    for (const Case& c : cases) {
        ControllerWorld w;
        LogCapture log;
        w.gc->currentLevel = c.level;
        w.gc->isBonus = true;  // left over from before: every branch decides it anew
        w.gc->GoToNextLevel();
        EXPECT_EQ(w.gc->currentLevel, c.after) << c.level;
        EXPECT_EQ(w.gc->isBonus, c.bonus) << c.level;
        EXPECT_TRUE(w.gc->isDisableTouch) << c.level;
        // The end panel is recognised by its log line. It appears from level 1000 on, although the
        // logged name says 100.
        EXPECT_EQ(log.Contains("ShowPanelReach100Level"), c.endOfRun) << c.level;
        // At the end of the run no new level is begun, so the level text is left unchecked there.
        if (!c.endOfRun) {
            EXPECT_EQ(w.LevelText(), c.bonus ? std::string("奖励关卡") : "关卡 " + std::to_string(c.after)) << c.level;
        }
    }
}

TEST(GameController, SkipsAndJumps) {
    {
        ControllerWorld w;
        w.gc->currentLevel = 3;
        w.gc->NextLevel();
        EXPECT_EQ(w.gc->currentLevel, 4);
        // The background starts at 0, so any other value proves a change.
        EXPECT_NE(w.gc->currentBg, 0) << "a skip changes the background";
        EXPECT_FALSE(w.gc->isBonus);
    }
    {
        ControllerWorld w;
        w.gc->currentLevel = 1000;  // a skip does not look at the end of the run
        // 1000 is a multiple of 5, so the skip leads into a bonus level, where GoToNextLevel would
        // end the run.
        w.gc->NextLevel();
        EXPECT_TRUE(w.gc->isBonus);
        EXPECT_EQ(w.gc->currentLevel, 1000);
        EXPECT_EQ(w.LevelText(), "奖励关卡");
    }
    {
        ControllerWorld w;
        w.gc->currentLevel = 7;
        // Left set on purpose: the jump has to clear it, or level 100 would be treated as a bonus.
        w.gc->isBonus = true;
        w.gc->GotoLevel100();
        EXPECT_EQ(w.gc->currentLevel, 100);
        EXPECT_FALSE(w.gc->isBonus);
        EXPECT_TRUE(w.gc->isDisableTouch);
        EXPECT_EQ(w.LevelText(), "关卡 100");
    }
    {
        ControllerWorld w;
        w.gc->currentLevel = 12;
        // Despite the name, the step to the next number is not made here; callers have to change
        // currentLevel themselves beforehand.
        w.gc->_GoToNextLevel();
        EXPECT_EQ(w.gc->currentLevel, 12) << "rebuilds the level without advancing it";
        w.gc->_GoToNextLevelWithoutSound();
        EXPECT_EQ(w.gc->currentLevel, 12);
    }
}

TEST(GameController, ReachingAnUnlockLevelAsksForTheItemBar) {
    // The first seven numbers unlock something; 4 and 22 are ordinary levels for contrast.
    for (int32_t reached : {3, 20, 40, 80, 150, 300, 500, 4, 22}) {
        ControllerWorld w;
        LogCapture log;
        // Starts one level below. None of these starting levels is a multiple of 5, which would
        // lead to a bonus instead of the level under test.
        w.gc->currentLevel = reached - 1;
        w.gc->GoToNextLevel();
        ASSERT_EQ(w.gc->currentLevel, reached);
        // This trace line appears for ordinary levels too. It shows that the step was reached, so
        // a missing error below means that no item bar was wanted.
        EXPECT_TRUE(log.Contains("7_________")) << reached;
        const bool unlocks = reached != 4 && reached != 22;
        // The world has no item bar, so the complaint about it is the sign that the controller
        // asked for one.
        EXPECT_EQ(log.Contains("Canvas Item not found!!!"), unlocks) << reached;
    }
}

TEST(GameController, TheBonusCountdownRunsOnlyOnceTheTankHasArrived) {
    ControllerWorld w;
    w.gc->currentLevel = 5;
    w.gc->isBonus = true;
    // isBonus alone starts nothing: a second passes with the clock hidden and not running.
    w.h.RunSeconds(1.0);
    EXPECT_FALSE(w.gc->isPlayingBonus);
    EXPECT_FALSE(w.top->txtTimeBonus->gameObject().activeSelf());

    w.gc->StartBonus();
    EXPECT_FLOAT_EQ(w.gc->timeRemaining, 15.0f);
    EXPECT_TRUE(w.top->txtTimeBonus->gameObject().activeSelf());
    w.h.RunSeconds(1.5);
    // 15 - 1.5 leaves 13.5 seconds, and the display cuts off the fraction.
    EXPECT_EQ(w.top->txtTimeBonus->text(), "00:13s");
    // Now 10.5 seconds are gone and 4.5 are left, which is inside the warning period.
    w.h.RunSeconds(9.0);
    EXPECT_TRUE(w.gc->isBonusSoundPlaying) << "the warning starts in the last 5 s";

    // Cut down to less than one frame, so the next frame has to end the countdown and show zero,
    // not a negative time.
    w.gc->timeRemaining = 0.01f;
    w.h.RunFrame();
    EXPECT_EQ(w.top->txtTimeBonus->text(), "00:00s");
    EXPECT_FALSE(w.gc->isPlayingBonus);
    EXPECT_FALSE(w.gc->isBonusSoundPlaying);
    EXPECT_FALSE(w.gc->isBonus) << "the end routine starts in the same frame";
    EXPECT_EQ(w.gc->currentLevel, 5);
    w.h.RunSeconds(0.9);
    // The level goes up only after the pause, although isBonus is already cleared.
    EXPECT_EQ(w.gc->currentLevel, 5) << "a one-second pause with the grid cleared";
    w.h.RunSeconds(0.2);
    // GoToNextLevel at level 5 would choose the bonus again, whatever isBonus says, so the end of
    // a bonus has to advance the number in its own way.
    EXPECT_EQ(w.gc->currentLevel, 6);
    EXPECT_EQ(w.LevelText(), "关卡 6");
    EXPECT_FALSE(w.top->txtTimeBonus->gameObject().activeSelf());
}

TEST(GameController, StopBonusEndsTheBonusLevelAtOnce) {
    ControllerWorld w;
    w.gc->currentLevel = 10;
    w.gc->isBonus = true;
    w.gc->StartBonus();
    // No frame runs between this call and the checks, so level 11 must be set within the call,
    // without the pause that follows a countdown that runs out.
    w.gc->StopBonus();
    EXPECT_FALSE(w.gc->isBonus);
    EXPECT_EQ(w.gc->currentLevel, 11);
    EXPECT_EQ(w.LevelText(), "关卡 11");
    EXPECT_FALSE(w.top->txtTimeBonus->gameObject().activeSelf());
}

TEST(GameController, ChangeBackgroundNeverKeepsTheCurrentOne) {
    ControllerWorld w;
    ASSERT_EQ(w.gc->currentBg, 0);
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 60; ++i) {
        const int32_t before = w.gc->currentBg;
        w.gc->ChangeBackground();
        ASSERT_NE(w.gc->currentBg, before);
        // The range checks are fatal because currentBg is used as an index into seen just below.
        ASSERT_GE(w.gc->currentBg, 0);
        ASSERT_LE(w.gc->currentBg, 2);
        ++seen[w.gc->currentBg];
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

// An absence of more than three minutes opens the popup with whole minutes times the rate and
// spends the close time; three minutes or less, or a clock set back, leave both as they are.
TEST(GameController, OfflineTimeOpensThePopupWithItsPay) {
    ControllerWorld w(true);
    struct Case {
        double away;
        bool paid;
        int64_t money;
    };
    const Case cases[] = {{180.0, false, 0}, {181.0, true, 15}, {3599.0, true, 295}, {-7200.0, false, 0}};
    for (const Case& c : cases) {
        w.gc->SaveLastTimeCloseApp();
        const std::string closed = PlayerPrefs::GetString(PlayerPrefKey::KEY_LAST_TIME_CLOSE_APP, "");
        w.popup->gameObject().SetActive(false);
        w.popup->SetOfflineMoney(-1);
        w.h.clock().Advance(c.away);
        w.gc->GetOfflineRevenue();
        EXPECT_EQ(w.popup->gameObject().activeSelf(), c.paid) << c.away;
        EXPECT_EQ(w.popup->OfflineMoney(), c.paid ? c.money : -1) << c.away;
        EXPECT_EQ(PlayerPrefs::HasKey(PlayerPrefKey::KEY_LAST_TIME_CLOSE_APP), !c.paid) << c.away;
        if (!c.paid) {
            EXPECT_EQ(PlayerPrefs::GetString(PlayerPrefKey::KEY_LAST_TIME_CLOSE_APP, ""), closed) << c.away;
        }
    }
}

TEST(GameController, OfflineTimeIsKeptUntilThereIsAPopupToPayIt) {
    ControllerWorld w;
    w.gc->SaveLastTimeCloseApp();
    const std::string closed = PlayerPrefs::GetString(PlayerPrefKey::KEY_LAST_TIME_CLOSE_APP, "");
    w.h.clock().Advance(3599.0);
    w.gc->GetOfflineRevenue();
    EXPECT_EQ(PlayerPrefs::GetString(PlayerPrefKey::KEY_LAST_TIME_CLOSE_APP, ""), closed)
        << "without the popup nothing is paid, so the close time stays";
}

// Money stops at the 64-bit limit instead of wrapping negative (which the next start would
// have reset to 0): coins from hits and bonus hits, and the offline pay of an absurd rate.
TEST(GameController, MoneySaturatesAtThe64BitLimit) {
    constexpr int64_t Max = std::numeric_limits<int64_t>::max();
    ControllerWorld w;
    struct Case {
        int64_t coins, award, after;
    };
    const Case cases[] = {{Max - 10, 5, Max - 5}, {Max - 10, 10, Max}, {Max - 10, 11, Max}, {Max, Max, Max}};
    for (const Case& c : cases) {
        w.gc->coin = c.coins;
        w.gc->AddCoin(c.award, glm::vec3(0.0f));
        EXPECT_EQ(w.gc->coin, c.after) << c.coins << " + " << c.award;
        w.gc->coin = c.coins;
        w.gc->AddCoinForBonus(c.award, glm::vec3(0.0f));
        EXPECT_EQ(w.gc->coin, c.after) << c.coins << " + " << c.award << " (bonus)";
    }
    w.gc->SaveCoin();
    EXPECT_EQ(w.gc->game.Coin(), Max);
    w.gc->LoadCoin();
    EXPECT_EQ(w.gc->coin, Max) << "reloads as saved";

}

// Offline pay at the rate as stored (a float), away for a day: it saturates, never wraps.
TEST(GameController, OfflinePaySaturatesAtThe64BitLimit) {
    constexpr int64_t Max = std::numeric_limits<int64_t>::max();
    ControllerWorld w(true);
    struct Rate {
        float rate;
        int64_t money;
    };
    const Rate rates[] = {{3e38f, Max},
                          {1125899906842624.0f, 1621295865853378560},  // 2^50 a minute
                          {9007199254740992.0f, Max},                  // 2^53 a minute
                          {-50.0f, 7200}};                             // pulled back to the starting rate 5
    for (const Rate& r : rates) {
        w.gc->game.SetUpgrade_offlineearning_value(r.rate);
        w.gc->SaveLastTimeCloseApp();
        w.h.clock().Advance(86400.0);
        LogCapture log;
        w.gc->GetOfflineRevenue();
        EXPECT_EQ(w.popup->OfflineMoney(), r.money) << r.rate;
        EXPECT_EQ(log.Contains("OfflineEarning out of range: -50"), r.rate < 0.0f) << r.rate;
    }
}

TEST(GameController, FloatingLabels) {
    ControllerWorld w;
    // A damage of 120 rises 2 units in 0.5 s, then goes back to the pool.
    w.gc->_AnimateDamageFly(glm::vec3(3.0f, 1.0f, 0.0f), 120);
    // The first label in the pool is the one handed out while all are free.
    GameObject* damage = CoinObjectPooler::instance->pooledObjects[0];
    ASSERT_TRUE(damage->activeSelf());
    EXPECT_EQ(damage->GetComponent<CoinText>()->textCoin->text(), "-120");
    // Read from the label after it was placed, so the test measures the rise and not the starting
    // height.
    const float startY = damage->transform().position().y;
    // Just short of 0.5 seconds: the rise is nearly complete but the label is still out of the
    // pool.
    w.h.RunSeconds(0.49);
    EXPECT_NEAR(damage->transform().position().y, startY + 2.0f, 0.05f);
    w.h.RunSeconds(0.05);
    EXPECT_FALSE(damage->activeSelf());

    // A bonus coin label lands one unit left of the coin display, and the coins show then.
    w.gc->AddCoinForBonus(75, glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(w.gc->coin, 75);
    EXPECT_EQ(w.top->txtCoin->text(), "O 0") << "the display waits for the label";
    // The same slot as before, which works only because the damage label was given back.
    GameObject* coin = CoinObjectPooler::instance->pooledObjects[0];
    ASSERT_TRUE(coin->activeSelf());
    EXPECT_EQ(coin->GetComponent<CoinText>()->textCoin->text(), "75");
    const glm::vec3 target = w.top->GetTextCoinPos();
    // Stops shortly before the label arrives, while its position can still be read; the next 0.1
    // seconds take it past the end.
    w.h.RunSeconds(0.68);
    EXPECT_NEAR(coin->transform().position().x, target.x - 1.0f, 0.05f);
    EXPECT_NEAR(coin->transform().position().y, target.y, 0.05f);
    w.h.RunSeconds(0.1);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(w.top->txtCoin->text(), "O 75");
}

// Labels that start together at one place are one label showing their sum; past the cap a label
// joins the newest of its kind, so a burst of hits never piles up labels.
TEST(GameController, FloatingLabelsMergeAndAreCapped) {
    ControllerWorld w;
    auto live = [](bool damage) {
        std::vector<CoinText*> out;
        for (GameObject* o : CoinObjectPooler::instance->pooledObjects)
            if (o->activeSelf() && o->GetComponent<CoinText>()->isDamage == damage) out.push_back(o->GetComponent<CoinText>());
        return out;
    };
    w.gc->_AnimateDamageFly(glm::vec3(3.0f, 1.0f, 0.0f), 120);
    w.gc->_AnimateDamageFly(glm::vec3(3.2f, 1.0f, 0.0f), 80);
    ASSERT_EQ(live(true).size(), 1u);
    EXPECT_EQ(live(true)[0]->textCoin->text(), "-200");
    w.h.RunSeconds(0.3);
    w.gc->_AnimateDamageFly(glm::vec3(3.0f, 1.0f, 0.0f), 5);
    EXPECT_EQ(live(true).size(), 2u) << "a moment later it is a label of its own";
    for (int i = 0; i < 20; ++i) w.gc->_AnimateDamageFly(glm::vec3(10.0f + 3.0f * i, 1.0f, 0.0f), 1);
    EXPECT_EQ(live(true).size(), static_cast<std::size_t>(FloatingLabels::kMaxDamageLabels));
    w.h.RunSeconds(1.0);
    EXPECT_TRUE(live(true).empty());

    // Bonus coins from one block a moment apart: one label with the sum ("125125" no more).
    w.gc->AddCoinForBonus(125, glm::vec3(10.0f, 0.0f, 0.0f));
    w.gc->AddCoinForBonus(125, glm::vec3(10.0f, 0.0f, 0.0f));
    ASSERT_EQ(live(false).size(), 1u);
    EXPECT_EQ(live(false)[0]->textCoin->text(), "250");
    w.h.RunSeconds(1.0);
    EXPECT_EQ(w.top->txtCoin->text(), "O 250") << "the one landing shows every coin";
}
