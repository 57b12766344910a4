// The game flow in the real main scene, headless and seeded: a first start, the tank's drive
// from grid to grid, a level cleared with no input, the boss of level 5 with its bonus level
// and the fog, and saving and resuming around them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include <glm/gtx/norm.hpp>

#include "core/PlayerPrefKey.h"
#include "flow/GameController.h"
#include "grid/DynamicGrid.h"
#include "grid/Enemy.h"
#include "grid/GroundObjectPooler.h"
#include "integration/MainGameOptions.h"
#include "platform/object/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestHarness.h"
#include "platform/ui/Text.h"
#include "presentation/BackGround.h"
#include "presentation/BackgroundGetter.h"
#include "presentation/CompleteCameraController.h"
#include "presentation/SoundController.h"
#include "scenes/MainGameScene.h"
#include "support/SavedFile.h"
#include "support/TestDataDir.h"
#include "ui/CanvasTop.h"
#include "weapons/ClassicTank.h"
#include "weapons/Gun.h"
#include "weapons/Tank.h"

namespace fs = std::filesystem;

namespace {

// With no folder given, the options keep the folder MainGameOptions chose. A given folder is also
// marked to be kept, since a second run has to read what the first one saved there.
TestHarness::Options GameOptions(std::uint64_t seed, const fs::path& dataDir = {}) {
    TestHarness::Options o = MainGameOptions(seed);
    if (!dataDir.empty()) {
        o.dataDir = dataDir;
        o.keepDataDir = true;
    }
    return o;
}

// Runs frames until `done` holds or the game time runs out; returns the seconds it took.
std::optional<double> RunUntil(TestHarness& h, double maxSeconds, const std::function<bool()>& done,
                               const std::function<void()>& everyFrame = {}) {
    // The limit is game time at 60 frames a second, cut to whole frames: 10.0 gives 600 frames,
    // and anything under 1/60 gives none, so the result is nullopt without `done` being asked.
    const std::int64_t frames = static_cast<std::int64_t>(maxSeconds * 60.0);
    for (std::int64_t i = 0; i < frames; ++i) {
        h.RunFrame();
        // Runs before `done`, so an observer also sees the frame in which the condition comes
        // true.
        if (everyFrame) everyFrame();
        // `i` counts from zero, so a condition met in the 200th frame returns 200 / 60 = 3.33
        // seconds. The smallest result is 1/60, because `done` is first asked after a frame has
        // run.
        if (done()) return static_cast<double>(i + 1) / 60.0;
    }
    return std::nullopt;
}

// A missing canvas or text gives an empty string, so a label comparison fails as a normal
// expectation instead of crashing the run.
std::string LevelLabel() {
    return CanvasTop::instance && CanvasTop::instance->txtCurrentLevel ? CanvasTop::instance->txtCurrentLevel->text()
                                                                       : std::string();
}

// Measured over all three axes from the tank's origin to the grid's. Both instances must exist, so
// call it only after a frame has run.
float DistanceToGrid() {
    return glm::length(Tank::instance->transform().position() - DynamicGrid::instance->transform().position());
}

// A temporary data folder shared by two runs of the game.
struct SharedDataDir : TestDataDir {
    SharedDataDir() : TestDataDir("flow") {}
};

}  // namespace

TEST(FlowPlay, FirstStartOnAnEmptyStore) {
    TestHarness h(GameOptions(7));
    ASSERT_TRUE(h.booted());
    h.RunFrame();
    GameController* gc = GameController::instance;
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->currentLevel, 1);
    EXPECT_EQ(gc->coin, 0);
    EXPECT_EQ(gc->diamond, 0);
    ASSERT_NE(Tank::instance, nullptr);
    // The cast gives null for any other kind of tank, so this checks the type of the object and
    // not just that one exists.
    EXPECT_NE(dynamic_cast<ClassicTank*>(Tank::instance), nullptr) << "the first run has the red tank";
    EXPECT_EQ(Tank::instance->gameObject().parent(), GameObject::FindWithTag("World"));
    ASSERT_NE(SoundController::instance, nullptr);
    EXPECT_TRUE(SoundController::instance->isSoundEnable);
    EXPECT_EQ(LevelLabel(), "关卡 1");
    EXPECT_EQ(CanvasTop::instance->txtCoin->text(), "O 0");
    EXPECT_EQ(CanvasTop::instance->txtDiamond->text(), "0");

    // The first periodic save runs in the first frame and writes the defaults.
    const fs::path file = h.dataDir() / PlayerPrefs::FileName;
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(SavedValue(file, PlayerPrefKey::KEY_LEVEL), "1");
    EXPECT_EQ(SavedValue(file, PlayerPrefKey::KEY_COIN), "0");
    EXPECT_EQ(SavedValue(file, PlayerPrefKey::KEY_DIAMOND), "0");
    EXPECT_EQ(SavedValue(file, PlayerPrefKey::KEY_NUM_OF_TIME_RESET), "1");
    // Booleans are stored as the words "True" and "False", and numbers as plain decimal text, so
    // every value is compared as a string.
    EXPECT_EQ(SavedValue(file, PlayerPrefKey::KEY_SOUND), "True");
    EXPECT_EQ(SavedValue(file, PlayerPrefKey::KEY_AUTO_USE), "False");
}

TEST(FlowPlay, TheResetReplacesTheTankAndHandsItToWhatFollowsIt) {
    TestHarness h(GameOptions(5));
    h.RunFrame();
    BackGround* bg = BackGround::instance;
    ASSERT_NE(bg, nullptr);
    const glm::vec3 fieldBefore = bg->parallaxBackgroundLayer.back()->transform().position();
    // Kept only to compare addresses. ResetGame replaces this tank, so the pointer must not be
    // dereferenced after the call.
    Tank* old = Tank::instance;
    ASSERT_NE(old, nullptr);

    GameController::instance->ResetGame();
    // Read again with no frame in between: ResetGame itself has to register the new tank and hand
    // it to the camera and the background before it returns.
    Tank* fresh = Tank::instance;
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(dynamic_cast<ClassicTank*>(fresh), nullptr) << "the second run has the green tank";
    EXPECT_EQ(CompleteCameraController::instance->tank.Get(), fresh);
    EXPECT_TRUE(CompleteCameraController::instance->isFollowTank);
    EXPECT_EQ(bg->player.Get(), &fresh->gameObject());
    EXPECT_TRUE(bg->isFollowTank);
    // The new tank stands where the old one stood: the landscape carries on without a jump.
    h.RunFrames(2);
    const glm::vec3 fieldAfter = bg->parallaxBackgroundLayer.back()->transform().position();
    EXPECT_NEAR(fieldAfter.x, fieldBefore.x, 0.5f);
    h.RunFrame();
    EXPECT_EQ(Tank::instance, fresh) << "the old tank's end does not clear the new one";
}

TEST(FlowPlay, TheTankParksAtTheFirstGridAndDrivesToTheNext) {
    TestHarness h(GameOptions(3));
    h.RunFrames(2);
    Tank* tank = Tank::instance;
    ASSERT_NE(tank, nullptr);
    // The first grid stands where the tank parks: it stops on its first driving frame.
    EXPECT_FALSE(tank->isMoving);
    EXPECT_FALSE(GameController::instance->isDisableTouch);
    EXPECT_LE(DistanceToGrid(), 17.5f);

    // The checks below run before the next frame, so the call itself must start the drive and lock
    // touch. The tank has not moved yet; the distance grows because the grid has gone ahead.
    GameController::instance->GoToNextLevel();
    EXPECT_TRUE(tank->isMoving);
    EXPECT_TRUE(GameController::instance->isDisableTouch);
    EXPECT_GT(DistanceToGrid(), 17.5f);
    // Taken after the drive has begun but before the first driving frame, so it is the offset
    // every later frame is measured against.
    const glm::vec3 camOffset =
        CompleteCameraController::instance->transform().position() - tank->transform().position();
    // A flag that can only turn false: a drifting camera gives one failure at the end instead of
    // one for each of some 200 frames.
    bool offsetKept = true;
    // Ten seconds is about three times the expected drive of 3.33 seconds, so running out means
    // the tank never stopped.
    auto stopped = RunUntil(
        h, 10.0, [&] { return !tank->isMoving; },
        [&] {
            const glm::vec3 o =
                CompleteCameraController::instance->transform().position() - tank->transform().position();
            if (glm::length(o - camOffset) > 1e-3f) offsetKept = false;
        });
    ASSERT_TRUE(stopped) << "the tank never arrived";
    // 20 units at 6 units a second.
    EXPECT_NEAR(*stopped, 20.0 / 6.0, 0.25);
    EXPECT_LE(DistanceToGrid(), 17.5f);
    // One frame of driving covers 6 / 60 = 0.1 units. With the check above, the tank must stop
    // between 17.39 and 17.5 units from the grid, the last 0.01 being rounding slack.
    EXPECT_GT(DistanceToGrid(), 17.5f - 6.0f / 60.0f - 0.01f) << "it stops in the frame it comes within range";
    EXPECT_FALSE(GameController::instance->isDisableTouch);
    EXPECT_TRUE(offsetKept) << "the camera keeps its offset to the tank while it drives";
    // Parked: it stays put.
    const glm::vec3 parked = tank->transform().position();
    h.RunSeconds(1.0);
    EXPECT_NEAR(tank->transform().position().x, parked.x, 1e-3f);
    // Height gets a wider tolerance than x, 0.02 against 0.001, because the tank rests on the
    // ground under physics.
    EXPECT_NEAR(tank->transform().position().y, parked.y, 0.02f) << "resting on the ground";
}

TEST(FlowPlay, AFirstStartClearsLevelOneWithoutInput) {
    TestHarness h(GameOptions(11));
    auto took = RunUntil(h, 120.0, [] { return GameController::instance->currentLevel >= 2; });
    // Has to be an ASSERT, because `took` is dereferenced at the end of the test.
    ASSERT_TRUE(took) << "level 1 was not cleared in two minutes of idle play";
    EXPECT_GT(GameController::instance->coin, 0);
    EXPECT_EQ(LevelLabel(), "关卡 2");
    // Puts the clearing time into the test report as a property; no limit tighter than the 120
    // seconds is checked.
    RecordProperty("level1_seconds", std::to_string(*took));
}

// Levels 1 to 7 with a gun strong enough to keep the test short: the boss of level 5, its
// bonus level, the fog wipe and the level after it.
TEST(FlowPlay, FromLevelOneToSevenThroughTheBossAndItsBonusLevel) {
    TestHarness h(GameOptions(5));
    h.RunFrame();
    ASSERT_NE(Gun::instance, nullptr);
    Gun::instance->power = 1'000'000;

    // Each of these states passes before level 7 is reached, so the observer latches them frame by
    // frame and they are checked after the run.
    bool sawBonusLabel = false, sawBonusCountdown = false, sawFog = false;
    bool bossLevelSeen = false;
    int32_t levelDuringBonus = 0;
    const int32_t startBg = GameController::instance->currentBg;
    auto reached = RunUntil(
        h, 600.0, [] { return GameController::instance->currentLevel >= 7; },
        [&] {
            GameController* gc = GameController::instance;
            // The level number stays 5 through both the boss and the bonus level; only isBonus
            // tells the two apart.
            if (gc->currentLevel == 5 && !gc->isBonus) bossLevelSeen = true;
            if (gc->isBonus) {
                // Stays 0 if no bonus level ever comes, which then fails the check for 5 below.
                levelDuringBonus = gc->currentLevel;
                if (LevelLabel() == "奖励关卡") sawBonusLabel = true;
                if (gc->isPlayingBonus) sawBonusCountdown = true;
            }
            if (CompleteCameraController::instance->fogEffect) sawFog = true;
        });
    ASSERT_TRUE(reached) << "stuck at level " << GameController::instance->currentLevel;
    EXPECT_TRUE(bossLevelSeen);
    EXPECT_TRUE(sawBonusLabel);
    EXPECT_TRUE(sawBonusCountdown);
    EXPECT_EQ(levelDuringBonus, 5) << "the bonus level keeps the number of the boss level";
    EXPECT_TRUE(sawFog) << "the bonus level ends behind the fog";
    EXPECT_NE(GameController::instance->currentBg, startBg) << "and the background changed behind it";
    ASSERT_NE(BackGround::instance, nullptr);
    const auto paths = BackgroundGetter::Paths(static_cast<BackgroundType>(GameController::instance->currentBg));
    // Copies of layers 0, 1, 2 and 5 carry pictures 0 to 3; the cloud layers keep theirs.
    const std::vector<GameObject*>& copies = BackGround::instance->allCreateSprite;
    // Six layers with three copies each. It must be an ASSERT, because the count keeps `i / 3`
    // within the six entries of `expected`.
    ASSERT_EQ(copies.size(), 18u);
    const char* expected[6] = {
        paths[0], paths[1], paths[2], "Textures/Background/Common/clouds", "Textures/Background/Common/clouds",
        paths[3]};
    // Copies lie layer by layer, so whole division gives the layer: copies 0 to 2 belong to layer
    // 0, and copies 15 to 17 to layer 5, which carries picture 3.
    for (std::size_t i = 0; i < copies.size(); ++i)
        EXPECT_EQ(copies[i]->GetComponent<SpriteRenderer>()->sprite()->path, expected[i / 3]) << "copy " << i;
    // The ground takes the fifth picture of the set, which no background layer uses.
    for (GameObject* piece : GroundObjectPooler::instance->pooledObjects)
        EXPECT_EQ(piece->GetComponent<SpriteRenderer>()->sprite()->path, paths[4]);
    EXPECT_FALSE(GameController::instance->isBonus);
    EXPECT_EQ(LevelLabel(), "关卡 7");
}

TEST(FlowPlay, QuittingDuringTheBonusLevelStoresTheLevelAfterIt) {
    // Declared outside the inner block so the folder outlives both runs. The block ends the first
    // harness before the second starts, as both work through the same static instances.
    SharedDataDir data;
    {
        TestHarness h(GameOptions(5, data.dir));
        h.RunFrame();
        // Straight to the end of the boss level.
        GameController::instance->SetCurrentLevel(5);
        // From level 5 this leads into the bonus level, not to level 6, so currentLevel is still 5
        // when the countdown starts.
        GameController::instance->GoToNextLevel();
        auto bonus = RunUntil(h, 10.0, [] { return GameController::instance->isPlayingBonus; });
        ASSERT_TRUE(bonus);
        EXPECT_EQ(GameController::instance->currentLevel, 5);
        h.RunSeconds(3.0);
        h.Quit();
        // The stored number runs ahead of the one in memory, 6 against 5. Storing 5 would put the
        // player back at the boss already beaten.
        EXPECT_EQ(SavedValue(data.dir / PlayerPrefs::FileName, PlayerPrefKey::KEY_LEVEL), "6");
    }
    // Start again: the game resumes at level 6, without the bonus level.
    TestHarness again(GameOptions(6, data.dir));
    again.RunFrame();
    EXPECT_EQ(GameController::instance->currentLevel, 6);
    EXPECT_FALSE(GameController::instance->isBonus);
    EXPECT_EQ(LevelLabel(), "关卡 6");
}

TEST(FlowPlay, GoingToTheBackgroundSavesEverythingAndTheCloseTime) {
    TestHarness h(GameOptions(4));
    h.RunFrame();
    const fs::path file = h.dataDir() / PlayerPrefs::FileName;
    // The first start records "now" as the close time when there is none.
    const auto first = SavedValue(file, PlayerPrefKey::KEY_LAST_TIME_CLOSE_APP);
    ASSERT_TRUE(first);
    // Set straight on the field, so the file can hold 4321 only if a save runs after this point.
    GameController::instance->coin = 4321;
    // Moves the clock on by hand, so the close time written at the pause cannot equal the one from
    // the first start.
    h.clock().Advance(100.0);
    h.Pause();
    h.RunFrame();
    EXPECT_EQ(SavedValue(file, PlayerPrefKey::KEY_COIN), "4321");
    const auto paused = SavedValue(file, PlayerPrefKey::KEY_LAST_TIME_CLOSE_APP);
    ASSERT_TRUE(paused);
    EXPECT_NE(*paused, *first) << "the pause moment is saved";
    h.Resume();
    h.RunFrame();
    EXPECT_EQ(GameController::instance->coin, 4321);
}

TEST(FlowPlay, QuitAndStartAgainResumes) {
    SharedDataDir data;
    // Copied out of the block because the first run's GameController is no longer there when the
    // values are compared.
    int64_t coins = 0;
    int32_t level = 0;
    {
        TestHarness h(GameOptions(9, data.dir));
        h.RunFrame();
        Gun::instance->power = 1'000'000;
        ASSERT_TRUE(RunUntil(h, 120.0, [] { return GameController::instance->currentLevel >= 3; }));
        h.RunSeconds(0.5);
        // Read directly before Quit with no frame in between, so no coin can be earned after the
        // copy and the resumed amount must match exactly.
        coins = GameController::instance->coin;
        level = GameController::instance->currentLevel;
        h.Quit();
    }
    // The seed differs from the first run's, so matching values have to come from the saved file
    // and not from a repeat of the same play.
    TestHarness again(GameOptions(10, data.dir));
    again.RunFrame();
    EXPECT_EQ(GameController::instance->currentLevel, level);
    EXPECT_EQ(GameController::instance->coin, coins);
    EXPECT_EQ(Gun::instance->power, 1'000'000) << "the gun's stats are saved too";
}
