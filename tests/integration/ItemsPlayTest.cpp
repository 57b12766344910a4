// The item bar in the real main scene, headless and seeded: the unlock labels by level, the
// press rules, the recharge and its saved time left across a pause and a restart, the cooldown
// booster's halving, automatic use, the unlock panel on reaching level 3, a player's scripted
// taps and keys on the bar, and the bar's place on every window shape.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/PlayerPrefKey.h"
#include "flow/GameController.h"
#include "grid/DynamicGrid.h"
#include "grid/ObjectPooler.h"
#include "grid/PoolerManager.h"
#include "integration/MainGameOptions.h"
#include "items/ButtonItem.h"
#include "items/CanvasItem.h"
#include "items/MissileLauncher.h"
#include "platform/ui/Button.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/input/Script.h"
#include "platform/input/ScriptPlayer.h"
#include "support/TestHarness.h"
#include "platform/ui/Text.h"
#include "platform/object/Transform.h"
#include "platform/ui/UIRect.h"
#include "presentation/CanvasUnlock.h"
#include "scenes/ItemsContent.h"
#include "scenes/MainGameRefs.h"
#include "support/SavedFile.h"
#include "ui/CanvasTop.h"
#include "ui/TopBarLayout.h"
#include "upgrades/ButtonBooster.h"
#include "upgrades/CanvasUpgrade.h"
#include "weapons/Gun.h"
#include "weapons/Tank.h"

namespace fs = std::filesystem;

namespace {

// A data folder holding a hand-written save file, kept across the runs of one test.
struct Store {
    // Must outlive every harness that uses it: tests declare the Store first, so it is destroyed
    // last and the folder is still there while the game shuts down.
    fs::path dir;
    explicit Store(const std::string& prefs) {
        dir =
            fs::temp_directory_path() / ("idlebarrage-items-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) +
                                         "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // harness reads it.
        std::ofstream(dir / PlayerPrefs::FileName) << prefs;
    }
    ~Store() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Every call points at the same folder, which is how a second harness continues the first
    // one's save. The seed is fixed by default to make runs repeatable.
    TestHarness::Options Options(std::uint64_t seed = 5) const {
        TestHarness::Options o = MainGameOptions(seed);
        o.dataDir = dir;
        o.keepDataDir = true;
        return o;
    }
    // Looks in the file and not in the running game, so it shows only what has really been written
    // out.
    std::optional<std::string> Saved(std::string_view key) const {
        return SavedValue(dir / PlayerPrefs::FileName, key);
    }
};

// Builds entries of the form key : value : type, joined by " ; ". AtLevel(3) starts with KEY_LEVEL
// : 3 : System.Int32 and sets KEY_AUTO_USE to False. Extra entries in more must have the same
// form, without a leading separator.
std::string AtLevel(int level, bool autoUse = false, const std::string& more = "") {
    std::string s = "KEY_LEVEL : " + std::to_string(level) +
                    " : System.Int32 ; KEY_AUTO_USE : " + (autoUse ? "True" : "False") + " : System.Boolean";
    if (!more.empty()) s += " ; " + more;
    return s;
}

// Searches by type because the list is in unlock order: item 4 sits at index 5. Returns null if
// the bar has no such button, and the tests use the result without checking.
ButtonItem* ButtonOf(ItemType type) {
    for (ButtonItem* b : CanvasItem::instance->listBtnItem)
        if (b->itemType == type) return b;
    return nullptr;
}

std::string Label(const ButtonItem* b) { return b->txtLevel ? b->txtLevel->text() : std::string(); }

// The bar's labels in list (unlock) order.
std::vector<std::string> Labels() {
    std::vector<std::string> out;
    for (const ButtonItem* b : CanvasItem::instance->listBtnItem) out.push_back(Label(b));
    return out;
}

// A missing pool counts as having nothing in flight.
int ActiveIn(const ObjectPooler* pool) {
    int n = 0;
    if (pool)
        for (const GameObject* o : pool->pooledObjects)
            if (o->activeSelf()) ++n;
    return n;
}

// Level 2 plays itself to its end (at most two minutes).
void PlayToLevel3(TestHarness& h) {
    // The limit is 7200 frames of 1/60 s. Running into it is not reported here, so callers have to
    // check currentLevel themselves.
    for (int frames = 0; GameController::instance->currentLevel < 3 && frames < 60 * 120; ++frames) h.RunFrame();
}

// Start-up, and the frame in which the tank parks at the first grid (it drives for one frame).
void Boot(TestHarness& h) { h.RunFrames(2); }

// The gun stays quiet, so that only the items touch the blocks.
void SilenceGun() {
    if (Gun::instance) Gun::instance->SetEnabled(false);
}

}  // namespace

TEST(ItemsPlay, TheBarLocksAndUnlocksByLevel) {
    // The numbers are the unlock levels, in list order; the cases below sit exactly on some of
    // them. Level 80 opens the entries for 3, 20, 40 and 80, hence four.
    const std::vector<std::string> allLocked = {"关卡 3",   "关卡 20",  "关卡 40", "关卡 80",
                                                "关卡 150", "关卡 300", "关卡 500"};
    struct Case {
        int level;
        int unlocked;
    };
    for (const Case c : {Case{2, 0}, Case{3, 1}, Case{80, 4}, Case{500, 7}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // A new store and harness for every level, since the locks are checked as they stand right
        // after start-up.
        Store store(AtLevel(c.level));
        TestHarness h(store.Options());
        h.RunFrame();
        ASSERT_NE(CanvasItem::instance, nullptr);
        // Fatal, because the loops below index seven entries.
        ASSERT_EQ(CanvasItem::instance->listBtnItem.size(), 7u);
        EXPECT_EQ(CanvasItem::instance->GetNumItemUnlocked(), c.unlocked);
        std::vector<std::string> expected = allLocked;
        // Unlocking goes strictly from the front of the list, so replacing the first labels gives
        // the whole expected bar.
        for (int i = 0; i < c.unlocked; ++i) expected[static_cast<std::size_t>(i)] = ButtonItem::kReadyText;
        EXPECT_EQ(Labels(), expected);
        for (std::size_t i = 0; i < 7; ++i) {
            const ButtonItem* b = CanvasItem::instance->listBtnItem[i];
            EXPECT_EQ(b->btnItem->interactable(), static_cast<int>(i) < c.unlocked) << "entry " << i;
            // The overlay covers a locked button completely (1) and an unlocked, ready one not at
            // all (0).
            EXPECT_EQ(b->imgOverlay->fillAmount(), static_cast<int>(i) < c.unlocked ? 0.0f : 1.0f) << "entry " << i;
        }
    }
}

TEST(ItemsPlay, TheHandlersPressTheButtonOfTheirItem) {
    // The list is in unlock order (items 1, 2, 3, 6, 5, 4, 7); handler n presses item n.
    Store store(AtLevel(500));
    TestHarness h(store.Options());
    Boot(h);
    SilenceGun();
    CanvasItem* bar = CanvasItem::instance;
    const std::vector<ItemType> order = {ItemType::Item1, ItemType::Item2, ItemType::Item3, ItemType::Item6,
                                         ItemType::Item5, ItemType::Item4, ItemType::Item7};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(bar->listBtnItem[i]->itemType, order[i]);
    const std::vector<std::function<void()>> handlers = {[bar] { bar->ButtonItem1(); }, [bar] { bar->ButtonItem2(); },
                                                         [bar] { bar->ButtonItem3(); }, [bar] { bar->ButtonItem4(); },
                                                         [bar] { bar->ButtonItem5(); }, [bar] { bar->ButtonItem6(); },
                                                         [bar] { bar->ButtonItem7(); }};
    // Item numbers start at 1 and the enum values at 0, hence the n - 1 for both the handler and
    // the type.
    for (int n = 1; n <= 7; ++n) {
        handlers[static_cast<std::size_t>(n - 1)]();
        const ButtonItem* pressed = ButtonOf(static_cast<ItemType>(n - 1));
        EXPECT_TRUE(pressed->isItemWaiting) << "handler " << n;
        // No booster is running, so a fresh press starts the full reload time of the item.
        EXPECT_DOUBLE_EQ(pressed->remainingTime, ButtonItem::ReloadTimeOf(pressed->itemType)) << "handler " << n;
        // The buttons are named after the item they fire, for the scripts' taps.
        EXPECT_EQ(pressed->gameObject().name(), "ButtonItem" + std::to_string(n));
    }
}

TEST(ItemsPlay, APressNeedsAnUnlockedButtonAStandingTankAndATarget) {
    Store store(AtLevel(3));
    TestHarness h(store.Options());
    Boot(h);
    SilenceGun();
    ButtonItem* item1 = ButtonOf(ItemType::Item1);
    ButtonItem* item2 = ButtonOf(ItemType::Item2);
    MissileLauncher* launcher = MissileLauncher::instance;
    const ObjectPooler* missiles = PoolerManager::instance->item1Pooler;

    // ItemPressed is called directly, past the button's interactable flag, so the refusals below
    // come from the item's own checks.
    item2->ItemPressed(launcher);  // locked at level 3
    EXPECT_FALSE(item2->isItemWaiting);

    // Set by hand and put back without running a frame, so the tank's own update can't change the
    // flag in between.
    Tank::instance->isMoving = true;  // driving to the next grid
    item1->ItemPressed(launcher);
    EXPECT_FALSE(item1->isItemWaiting);
    Tank::instance->isMoving = false;

    DynamicGrid::instance->ClearAllEnemy();  // nothing left to shoot at
    item1->ItemPressed(launcher);
    EXPECT_FALSE(item1->isItemWaiting);
    // A refused press must leave no trace: no recharge and no missile taken from the pool.
    EXPECT_EQ(ActiveIn(missiles), 0);
    EXPECT_EQ(Label(item1), ButtonItem::kReadyText);

    // Brings new blocks, which removes the last reason to refuse, so the same call now succeeds.
    DynamicGrid::instance->InitNextMap();
    item1->ItemPressed(launcher);
    EXPECT_TRUE(item1->isItemWaiting);
    EXPECT_DOUBLE_EQ(item1->remainingTime, 4.0);
    EXPECT_EQ(ActiveIn(missiles), 1);
    // Pressing again while it recharges fires nothing more (the button is not interactable).
    h.RunFrame();
    EXPECT_FALSE(item1->btnItem->interactable());
    // Goes through the button this time, because here the interactable flag is what blocks the
    // press. The missile count stays at 1, as the first one is still flying a frame later.
    item1->btnItem->Click();
    EXPECT_EQ(ActiveIn(missiles), 1);
}

TEST(ItemsPlay, APendingTouchIsTheTargetOfEveryItem) {
    Store store(AtLevel(500));
    TestHarness h(store.Options());
    Boot(h);
    SilenceGun();
    Gun* gun = Gun::instance;
    // isWaiting marks the touch as pending; together with _touchPos it decides the target in place
    // of a block of the grid.
    gun->isWaiting = true;
    gun->_touchPos = glm::vec2(20.0f, 3.0f);
    ButtonItem* item6 = ButtonOf(ItemType::Item6);
    item6->ItemPressed(MissileLauncher::instance);
    // The heavy shell is launched on a 2 s arc to the touch point.
    GameObject* shell = nullptr;
    for (GameObject* o : PoolerManager::instance->item6Pooler->pooledObjects)
        if (o->activeSelf()) shell = o;
    ASSERT_NE(shell, nullptr);
    // No frame has run since the press, so the shell is still at its starting point with its
    // launch velocity.
    const glm::vec3 start = shell->transform().position();
    const glm::vec3 v = MissileLauncher::CalculateVelocity(glm::vec3(20.0f, 3.0f, 0.0f), start, 2.0f);
    const glm::vec2 launched = shell->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_FLOAT_EQ(launched.x, v.x);
    EXPECT_FLOAT_EQ(launched.y, v.y);
    // The horizontal part is checked without the helper as well: gravity doesn't act on it, so it
    // is plain distance over 2 s.
    EXPECT_FLOAT_EQ(launched.x, (20.0f - start.x) / 2.0f);
}

TEST(ItemsPlay, TheRechargeCountsDownShowsTheTimeLeftAndSavesZeroWhenDone) {
    Store store(AtLevel(3));
    TestHarness h(store.Options());
    Boot(h);
    SilenceGun();
    ButtonItem* item1 = ButtonOf(ItemType::Item1);
    item1->ItemPressed(MissileLauncher::instance);
    h.RunFrames(30);  // 0.5 s
    // 30 frames take 0.5 s off the 4 s recharge.
    EXPECT_NEAR(item1->remainingTime, 3.5, 1e-6);
    // The label drops the fraction: 3.5 s left reads as 3.
    EXPECT_EQ(Label(item1), "00:03s");
    // The overlay shows the share of the full time still to go, here 0.875.
    EXPECT_NEAR(item1->imgOverlay->fillAmount(), 3.5f / 4.0f, 1e-5f);
    EXPECT_FALSE(item1->btnItem->interactable());
    h.RunFrames(210);  // 4 s in all
    EXPECT_FALSE(item1->isItemWaiting);
    // Exactly zero, not a small negative rest from the last frame's step.
    EXPECT_EQ(item1->remainingTime, 0.0);
    EXPECT_EQ(Label(item1), ButtonItem::kReadyText);
    EXPECT_TRUE(item1->btnItem->interactable());
    EXPECT_EQ(item1->imgOverlay->fillAmount(), 0.0f);
    // Written at the moment the recharge ends, without a pause or quit, so a restart won't bring
    // back an old waiting time.
    EXPECT_EQ(store.Saved(PlayerPrefKey::KEY_ITEM_1_TIME_REMAINING), "0");
}

TEST(ItemsPlay, TheCooldownBoosterHalvesNewAndRunningRecharges) {
    Store store(AtLevel(500));
    TestHarness h(store.Options());
    Boot(h);
    SilenceGun();
    ButtonItem* item5 = ButtonOf(ItemType::Item5);
    item5->ItemPressed(MissileLauncher::instance);
    EXPECT_DOUBLE_EQ(item5->remainingTime, 30.0);

    // The test plays the booster's part by hand: the factor governs presses from now on, while
    // ReduceRemainingTime is what cuts the recharges already running.
    GameController::instance->factorCooldown = 2.0f;  // the booster starts
    CanvasItem::instance->ShowCooldownEffect();
    CanvasItem::instance->ReduceRemainingTime();
    // Half of the 30 s that were left, as no frame has passed since the press.
    EXPECT_DOUBLE_EQ(item5->remainingTime, 15.0);
    EXPECT_TRUE(item5->imgCooldownEffect->gameObject().activeSelf());

    ButtonItem* item1 = ButtonOf(ItemType::Item1);
    item1->ItemPressed(MissileLauncher::instance);
    // The new press divides by the factor itself: 4 s / 2. ReduceRemainingTime isn't called again,
    // which would halve item 5 a second time.
    EXPECT_DOUBLE_EQ(item1->remainingTime, 2.0);
    // The ring spins while the booster runs and goes when it ends; recharges keep their time.
    h.RunFrames(21);
    EXPECT_NE(item1->imgCooldownEffect->transform().localEulerAngles().z, 0.0f);
    GameController::instance->factorCooldown = 1.0f;
    CanvasItem::instance->HideCooldownEffect();
    EXPECT_FALSE(item5->imgCooldownEffect->gameObject().activeSelf());
    // The booster shortens the time but doesn't speed up the clock: 21 frames take 0.35 s off 15
    // s, and ending the booster gives nothing back.
    EXPECT_NEAR(item5->remainingTime, 15.0 - 21.0 / 60.0, 1e-6);
}

TEST(ItemsPlay, AnItemThatUnlocksWhileTheCooldownBoosterRunsGetsItsRing) {
    Store store(AtLevel(2));
    TestHarness h(store.Options(11));
    h.RunFrame();
    PlayToLevel3(h);
    // PlayToLevel3 also returns when its time runs out, so the level is checked before going on.
    ASSERT_EQ(GameController::instance->currentLevel, 3);
    // The player buys the cooldown booster while the unlock panel shows.
    ButtonBooster* booster = CanvasUpgrade::instance->buttonBoosterCooldown;
    ASSERT_NE(booster, nullptr);
    // Started while item 1 is still locked, so its ring can't come from the booster's start alone;
    // unlocking has to switch it on.
    booster->StartBooster();
    ButtonItem* item1 = ButtonOf(ItemType::Item1);
    // Just past the 3.5 s at which the icon arrives and unlocks the button.
    h.RunSeconds(3.6);
    ASSERT_TRUE(item1->isUnlocked);
    EXPECT_TRUE(item1->imgCooldownEffect->gameObject().activeSelf());
    for (const ButtonItem* b : CanvasItem::instance->listBtnItem) {
        if (!b->isUnlocked) {
            EXPECT_FALSE(b->imgCooldownEffect->gameObject().activeSelf());
        }
    }
}

TEST(ItemsPlay, TheTimeLeftSurvivesAPauseAndARestartButTimeAwayDoesNotCount) {
    Store store(AtLevel(500));
    {
        // The first run gets its own block, so that its harness is gone before the second one
        // opens the same folder.
        TestHarness h(store.Options());
        Boot(h);
        SilenceGun();
        ButtonItem* item3 = ButtonOf(ItemType::Item3);
        item3->ItemPressed(MissileLauncher::instance);
        // 450 frames are 7.5 s of the 20 s recharge.
        h.RunFrames(450);  // 7.5 s: 12.5 s left
        EXPECT_NEAR(item3->remainingTime, 12.5, 1e-6);
        // A store without an item's key shows the item ready.
        ButtonItem* item7 = ButtonOf(ItemType::Item7);
        // Minus one stands for "never saved", which differs from the 0 of a finished recharge;
        // both show the item as ready.
        EXPECT_EQ(item7->remainingTime, -1.0);
        EXPECT_FALSE(item7->isItemWaiting);
        EXPECT_EQ(Label(item7), ButtonItem::kReadyText);
        h.Pause();
        // The pause itself has to write the time. The fallback of 0 turns a missing key into a
        // failed comparison instead of an exception.
        EXPECT_NEAR(std::stod(store.Saved(PlayerPrefKey::KEY_ITEM_3_TIME_REMAINING).value_or("0")), 12.5, 1e-6);
        // An hour passes on the clock during the pause; the checks after Resume expect only the
        // single frame that has run since.
        h.clock().Advance(3600.0);
        h.Resume();
        h.RunFrame();
        EXPECT_NEAR(item3->remainingTime, 12.5 - 1.0 / 60.0, 1e-6);
        EXPECT_TRUE(item3->isItemWaiting);
        h.Quit();
    }
    TestHarness h(store.Options());
    h.RunFrame();
    ButtonItem* item3 = ButtonOf(ItemType::Item3);
    EXPECT_TRUE(item3->isItemWaiting);
    // Two frames have counted since the pause: one after Resume in the first run, and the first
    // frame of this one. The time between the runs is left out.
    EXPECT_NEAR(item3->remainingTime, 12.5 - 2.0 / 60.0, 1e-6);
    // The others were saved ready at the pause.
    EXPECT_EQ(ButtonOf(ItemType::Item7)->remainingTime, 0.0);
}

TEST(ItemsPlay, AutoUseFiresEveryReadyItemInTheFirstFrameTheTankStandsStill) {
    Store store(AtLevel(500, true));
    TestHarness h(store.Options());
    // The tank parks in its first driving frame (after the buttons' update); the next frame
    // is the first in which the buttons see it standing.
    h.RunFrames(2);
    ASSERT_TRUE(CanvasItem::instance->isAutoUse);
    ASSERT_FALSE(Tank::instance->isMoving);
    // Auto-use is on and the tank already stands, yet nothing has fired, which pins the firing to
    // the very next frame.
    for (const ButtonItem* b : CanvasItem::instance->listBtnItem) EXPECT_FALSE(b->isItemWaiting);
    h.RunFrame();
    for (const ButtonItem* b : CanvasItem::instance->listBtnItem)
        EXPECT_TRUE(b->isItemWaiting) << "item " << static_cast<int>(b->itemType) + 1;
    PoolerManager* pools = PoolerManager::instance;
    // Items with one projectile show it at once, while those with several show just what the first
    // frame launches.
    EXPECT_EQ(ActiveIn(pools->item1Pooler), 1);
    EXPECT_EQ(ActiveIn(pools->item2Pooler), 1);
    EXPECT_EQ(ActiveIn(pools->item3Pooler), 1);  // the first of five bombs
    EXPECT_EQ(ActiveIn(pools->item6Pooler), 1);
    EXPECT_EQ(ActiveIn(pools->item7Pooler), 1);

    // Without auto-use nothing fires by itself.
    CanvasItem::instance->ResetItemDate();
    GameController::instance->TurnOffAutoUseItem();
    h.RunFrames(2);
    for (const ButtonItem* b : CanvasItem::instance->listBtnItem) EXPECT_FALSE(b->isItemWaiting);
    // The switch is read back from the file, so the save has to happen first.
    GameController::instance->SaveData();
    EXPECT_EQ(store.Saved(PlayerPrefKey::KEY_AUTO_USE), "False");
}

TEST(ItemsPlay, ReachingLevel3ShowsTheUnlockPanelAndItem1UnlocksWhenTheIconArrives) {
    Store store(AtLevel(2));
    TestHarness h(store.Options(11));
    h.RunFrame();
    ButtonItem* item1 = ButtonOf(ItemType::Item1);
    EXPECT_FALSE(item1->isUnlocked);
    PlayToLevel3(h);
    ASSERT_EQ(GameController::instance->currentLevel, 3);
    CanvasUnlock* panel = CanvasUnlock::instance;
    ASSERT_NE(panel, nullptr);
    // The panel opens under the same parent as the item bar.
    EXPECT_EQ(panel->gameObject().parent(), CanvasItem::instance->gameObject().parent());
    // The panel shows the picture of the button that is about to unlock.
    EXPECT_EQ(panel->imgWeapon->sprite(), item1->GetComponent<Image>()->sprite());
    EXPECT_FALSE(item1->isUnlocked) << "the button waits for the icon";
    EXPECT_EQ(Label(item1), "关卡 3");

    // The two waits enclose the arrival at 3.5 s: still locked after 3.4 s, unlocked after 3.6 s.
    h.RunSeconds(3.4);
    EXPECT_FALSE(item1->isUnlocked);
    h.RunSeconds(0.2);  // the icon arrives 3.5 s after the panel opened
    EXPECT_TRUE(item1->isUnlocked);
    EXPECT_EQ(Label(item1), ButtonItem::kReadyText);
    h.RunSeconds(0.5);
    // From here on the local panel pointer must not be used, as the object behind it has been
    // removed.
    EXPECT_EQ(CanvasUnlock::instance, nullptr) << "the panel removed itself";
    EXPECT_EQ(h.FindObject("CanvasUnlock"), nullptr);
}

// --- Scripted play: the player's taps on the bar ---------------------------------------------------

namespace {

// Adds a player for the script to the running engine. The engine takes ownership, so the returned
// reference is good only as long as the harness lives. A later call adds another player next to
// the first.
ScriptPlayer& Play(TestHarness& h, const std::string& text) {
    std::string error;
    std::optional<Script> script = Script::Parse(text, "items script", &error);
    EXPECT_TRUE(script) << error;
    // After a parse error the test is marked as failed but goes on with an empty script, so the
    // function still has a player to return.
    auto player = std::make_unique<ScriptPlayer>(script ? *script : Script(), &h.clock());
    // Taken before the move, which leaves the unique_ptr empty.
    ScriptPlayer* raw = player.get();
    h.engine().AddModule(std::move(player));
    return *raw;
}

// Stops when the script is done, the game quits or the limit is reached, and doesn't say which.
// Callers therefore check finished() and print error().
void RunUntilDone(TestHarness& h, ScriptPlayer& p, int limit) {
    for (int i = 0; i < limit && !p.finished() && !h.engine().hasQuit(); ++i) h.RunFrame();
}

}  // namespace

TEST(ItemsScript, AtLevel500EveryButtonIsReadyAndATapFiresItsAttack) {
    Store store(AtLevel(500));
    TestHarness h(store.Options());
    Boot(h);
    SilenceGun();
    for (const ButtonItem* b : CanvasItem::instance->listBtnItem) {
        EXPECT_EQ(Label(b), ButtonItem::kReadyText);
        EXPECT_TRUE(b->btnItem->interactable());
    }
    // A script line is a time, a verb and its argument; the @ names are the names of the button
    // objects. The taps travel through the real input path, unlike the direct ItemPressed calls in
    // the tests above.
    ScriptPlayer& p = Play(h,
                           "0 tap @ButtonItem1\n0 tap @ButtonItem2\n0 tap @ButtonItem3\n0 tap @ButtonItem4\n"
                           "0 tap @ButtonItem5\n0 tap @ButtonItem6\n0 tap @ButtonItem7\n");
    RunUntilDone(h, p, 120);
    ASSERT_TRUE(p.finished()) << p.error();
    PoolerManager* pools = PoolerManager::instance;
    const std::vector<std::pair<ItemType, ObjectPooler*>> fired = {
        {ItemType::Item1, pools->item1Pooler}, {ItemType::Item2, pools->item2Pooler},
        {ItemType::Item3, pools->item3Pooler}, {ItemType::Item4, pools->item4Pooler},
        {ItemType::Item5, pools->item5Pooler}, {ItemType::Item6, pools->item6Pooler},
        {ItemType::Item7, pools->item7Pooler}};
    for (const auto& [type, pool] : fired) {
        const ButtonItem* b = ButtonOf(type);
        EXPECT_TRUE(b->isItemWaiting) << "item " << static_cast<int>(type) + 1;
        // At least one, because some of these items launch several projectiles over the following
        // frames.
        EXPECT_GE(ActiveIn(pool), 1) << "item " << static_cast<int>(type) + 1 << " is in the air";
    }
}

TEST(ItemsScript, PlayingFromLevel2ToLevel3ShowsTheUnlockPanelAndLeavesItem1Ready) {
    Store store(AtLevel(2));
    TestHarness h(store.Options(11));
    Boot(h);
    // The panel appears when level 2 is cleared (the game plays it by itself); the script waits
    // for it, then, once the icon has landed, fires the new item.
    ScriptPlayer& p = Play(h, "0 tap @CanvasUnlock within 120\n");
    // 125 s of frames, a little more than the 120 s the script may wait, so the script's own time
    // limit is reached before this one.
    RunUntilDone(h, p, 60 * 125);
    ASSERT_TRUE(p.finished()) << p.error();
    EXPECT_EQ(GameController::instance->currentLevel, 3);
    ASSERT_NE(CanvasUnlock::instance, nullptr);
    ButtonItem* item1 = ButtonOf(ItemType::Item1);
    // The script's tap on the panel must not shorten the wait: the item stays locked until the
    // icon lands.
    EXPECT_FALSE(item1->isUnlocked);
    // Long enough for the icon to land at 3.5 s and for the panel to remove itself afterwards.
    h.RunSeconds(4.0);
    EXPECT_EQ(CanvasUnlock::instance, nullptr);
    EXPECT_TRUE(item1->isUnlocked);
    EXPECT_EQ(Label(item1), ButtonItem::kReadyText);
    EXPECT_TRUE(item1->btnItem->interactable());

    // A second script on the same harness; the first has finished and no longer acts.
    ScriptPlayer& fire = Play(h, "0 tap @ButtonItem1\n");
    RunUntilDone(h, fire, 60);
    ASSERT_TRUE(fire.finished()) << fire.error();
    EXPECT_TRUE(item1->isItemWaiting);
    EXPECT_FALSE(ButtonOf(ItemType::Item2)->isItemWaiting) << "still locked";
}

TEST(ItemsScript, TheAKeyTurnsAutomaticUseOnAndOff) {
    Store store(AtLevel(500));
    TestHarness h(store.Options());
    Boot(h);
    ASSERT_FALSE(CanvasItem::instance->isAutoUse);
    // Switching on is paid with a rewarded video (ready 2 s after start, 15 s long).
    ScriptPlayer& p = Play(h, "2.5 key A\n");
    // 200 frames are about 3.3 s, enough to press the key at 2.5 s but far too short for the video
    // to end.
    RunUntilDone(h, p, 200);
    EXPECT_FALSE(CanvasItem::instance->isAutoUse) << "not before the video ends";
    h.RunSeconds(15.5);
    EXPECT_TRUE(CanvasItem::instance->isAutoUse);
    // Gives the buttons a chance to see the new setting in their own update and fire.
    h.RunFrames(2);
    for (const ButtonItem* b : CanvasItem::instance->listBtnItem) EXPECT_TRUE(b->isItemWaiting);
    // Switching off costs no video, so half a second is enough.
    ScriptPlayer& off = Play(h, "0 key A\n");
    RunUntilDone(h, off, 30);
    EXPECT_FALSE(CanvasItem::instance->isAutoUse);
}

// --- The bar's place on every window shape ---------------------------------------------------------

TEST(ItemsPlay, OnEveryShapeTheBarStandsClearOfTheTopBarGroundAndTankAndTheMuzzleOverTheTurret) {
    // From very wide to tall phone, with a square and an odd small window between them, since the
    // layout and the camera both depend on the ratio.
    const glm::ivec2 shapes[] = {{1920, 1080}, {2520, 1080}, {1440, 1080}, {1080, 1080}, {720, 1280}, {1000, 695}};
    for (const glm::ivec2 shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.x) + " x " + std::to_string(shape.y));
        Store store(AtLevel(500));
        TestHarness::Options o = store.Options();
        // The size is set before the harness is built, so start-up already lays out for this
        // shape.
        o.screenSize = shape;
        TestHarness h(std::move(o));
        Boot(h);
        const UIRect* bar = CanvasItem::instance->GetComponent<UIRect>();
        const UIRect* topBar = CanvasTop::instance->GetComponent<TopBarLayout>()->bar;
        const Camera* camera = Camera::main();
        // Forces the layout of both canvases, because the corners read below are only right once
        // it has been done for this screen size.
        bar->canvas()->EnsureLayout(true);
        topBar->canvas()->EnsureLayout(true);
        glm::vec2 c[4], t[4];
        bar->ScreenCorners(c);  // clockwise from the top-left; screen y up
        topBar->ScreenCorners(t);
        // Corner 0 is top-left, 1 top-right and 3 bottom-left. With y pointing up, the top bar's
        // lower edge is t[3].y, and the item bar has to end at or below it.
        const float barTop = c[0].y, barBottom = c[3].y, barLeft = c[0].x, barRight = c[1].x;
        EXPECT_LE(barTop, t[3].y) << "under the top bar";
        const glm::vec3 tank = Tank::instance->transform().position();
        // The ground and the tank are world objects and the bar is a screen object, so both are
        // brought to screen pixels before they are compared.
        const float ground = camera->WorldToScreenPoint(glm::vec3(0.0f, MainGameLayout::kGroundTopY, 0.0f)).y;
        EXPECT_GE(barBottom, ground) << "above the ground line and the strip under it";
        // A box of 3.4 by 2.3 units around the tank's position stands for its outline.
        const glm::vec2 tankMin = camera->WorldToScreenPoint(tank - glm::vec3(1.7f, 1.15f, 0.0f));
        const glm::vec2 tankMax = camera->WorldToScreenPoint(tank + glm::vec3(1.7f, 1.15f, 0.0f));
        // One gap is enough: the bar may end left of the tank or lie wholly above it. Which of the
        // two applies depends on the shape.
        const bool apart = barRight <= tankMin.x || barBottom >= tankMax.y;
        EXPECT_TRUE(apart) << "the bar x " << barLeft << ".." << barRight << ", y " << barBottom << ".." << barTop
                           << " covers the tank x " << tankMin.x << ".." << tankMax.x << ", y " << tankMin.y << ".."
                           << tankMax.y;
        EXPECT_GE(barLeft, 0.0f);
        // The launcher's muzzle stays over the turret whatever the camera does for the shape.
        const glm::vec3 muzzle = MissileLauncher::instance->lowerPosition->position() - tank;
        EXPECT_NEAR(muzzle.x, ItemsLayout::kLowerFromTank.x, 1e-4f);
        EXPECT_NEAR(muzzle.y, ItemsLayout::kLowerFromTank.y, 1e-4f);
        // Still a bar to press: at least 45 % of its size.
        EXPECT_GE((barTop - barBottom) / static_cast<float>(shape.y), 0.45f * 740.0f / 1080.0f - 1e-3f);
    }
}

TEST(ItemsPlay, TheUnlockIconFliesToItsButtonEvenWhenTheWindowChangesShapeOnTheWay) {
    Store store(AtLevel(2));
    TestHarness h(store.Options(11));
    h.RunFrame();
    ButtonItem* item1 = ButtonOf(ItemType::Item1);
    PlayToLevel3(h);
    ASSERT_EQ(GameController::instance->currentLevel, 3);
    CanvasUnlock* panel = CanvasUnlock::instance;
    ASSERT_NE(panel, nullptr);
    h.RunSeconds(1.0);
    // The flight is already under way, so a target place worked out for the old shape would now be
    // wrong.
    h.SetScreenSize(720, 1280);  // the player turns the phone while the icon shows
    h.RunSeconds(2.45);          // the icon is about to arrive
    // With 3.45 s gone, the panel is 0.05 s short of the icon's arrival. The check also makes sure
    // that the pointer taken earlier is still valid.
    ASSERT_EQ(CanvasUnlock::instance, panel);
    const UIRect* icon = panel->imgWeapon->rect();
    const UIRect* button = item1->GetComponent<UIRect>();
    // Centres are compared in screen pixels, which works even if the panel and the bar are scaled
    // differently.
    const glm::vec2 d = icon->ScreenCenter() - button->ScreenCenter();
    // Not zero, because the icon still has the last 0.05 s of its way to go.
    EXPECT_LT(glm::length(d), 8.0f) << "the icon lands " << d.x << ", " << d.y << " px off its button";
}
