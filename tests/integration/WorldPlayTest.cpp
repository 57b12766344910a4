// The world around the play: the loading scene, the landscape and ground over a long drive,
// the two switches kept across a restart, and the screenshot key.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "flow/GameController.h"
#include "grid/CoinObjectPooler.h"
#include "grid/GroundObjectPooler.h"
#include "integration/MainGameOptions.h"
#include "items/CanvasItem.h"
#include "platform/ui/Button.h"
#include "platform/render/Camera.h"
#include "platform/render/RendererModule.h"
#include "platform/ui/Canvas.h"
#include "platform/object/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/services/RewardedVideoAd.h"
#include "platform/object/SceneManager.h"
#include "platform/input/Script.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestHarness.h"
#include "platform/ui/Toggle.h"
#include "platform/object/Transform.h"
#include "platform/ui/UIRect.h"
#include "presentation/BackGround.h"
#include "presentation/BackgroundGetter.h"
#include "presentation/SoundController.h"
#include "scenes/LoadingScene.h"
#include "ui/CanvasTop.h"
#include "weapons/Gun.h"
#include "weapons/Tank.h"

namespace fs = std::filesystem;

namespace {

// Fixes the window at 1280 x 720, the size the screenshot test later expects of its picture.
// Without `dir` the data directory options stay as MainGameOptions set them; with one, the harness
// works in the caller's directory, so a test can put files there before the boot or look at them
// afterwards.
TestHarness::Options Options(std::uint64_t seed, const fs::path& dir = {}) {
    TestHarness::Options o = MainGameOptions(seed);
    o.screenSize = {1280, 720};
    if (!dir.empty()) {
        o.dataDir = dir;
        // The restart test boots two harnesses one after the other on the same directory, so it
        // must outlive the first. Deleting it is left to TempDir.
        o.keepDataDir = true;
    }
    return o;
}

// A scratch directory that lasts as long as the object. Its name contains the object's own
// address, so two that are alive at once in a process cannot share a path. Declare it before the
// TestHarness that uses it: locals are destroyed in reverse order, so the harness is gone before
// its files are removed.
struct TempDir {
    fs::path dir = fs::temp_directory_path() /
                   ("idlebarrage-world-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    TempDir() {
        // An address can come up again in a later run, so leftovers under the same name are
        // cleared before the directory is made.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~TempDir() {
        // The error_code overload reports a failed delete instead of throwing; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// Plays input script text through a ScriptPlayer added to the engine as a module, then runs frames
// until it has finished, for at most 600 frames (10 s of game time). The ASSERT leaves only this
// helper when the text does not parse: the failure is recorded, but the calling test goes on.
void PlayScript(TestHarness& h, const std::string& text) {
    std::string error;
    std::optional<Script> script = Script::Parse(text, "play.txt", &error);
    ASSERT_TRUE(script) << error;
    auto player = std::make_unique<ScriptPlayer>(*script, &h.clock());
    // Taken before the move below, which empties `player`; from then on the engine holds the
    // module and this pointer only watches it.
    ScriptPlayer* p = player.get();
    h.engine().AddModule(std::move(player));
    for (int i = 0; i < 600 && !p->finished(); ++i) h.RunFrame();
    EXPECT_FALSE(p->failed()) << p->error();
    // Gives the game three more frames to act on the last input before the caller looks at the
    // result.
    h.RunFrames(3);
}

// Taps the middle of a UI object. The layout is forced first because nothing draws the canvas in a
// headless run, and the centre would otherwise come from rectangles not yet laid out. The touch is
// worked off in the frames that follow, hence the two frames at the end.
void Tap(TestHarness& h, GameObject& o) {
    if (Canvas* c = o.GetComponentInParent<Canvas>()) c->EnsureLayout(true);
    h.Tap(0, o.GetComponent<UIRect>()->ScreenCenter());
    h.RunFrames(2);
}

}  // namespace

TEST(WorldPlay, TheLoadingSceneHandsOverToTheMainScene) {
    // The scene has to be registered before the harness is built, since the options ask for it by
    // name.
    RegisterLoadingScene();
    TestHarness::Options o = Options(3);
    o.scene = kLoadingSceneName;
    TestHarness h(o);
    h.RunFrame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), kLoadingSceneName);
    EXPECT_NE(GameObject::Find("LoadScene"), nullptr);
    EXPECT_EQ(GameController::instance, nullptr);
    // The load reads "ready" at the end of the first frame, activation is allowed in the
    // second, and the main scene plays from the third.
    h.RunFrames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainGame");
    // The loading scene's object must be gone, so the main scene has replaced it and not just been
    // added beside it.
    EXPECT_EQ(GameObject::Find("LoadScene"), nullptr);
    ASSERT_NE(GameController::instance, nullptr);
    h.RunSeconds(5.0);
    EXPECT_GT(GameController::instance->coin, 0) << "and the main scene plays";
}

// The title and the bar stay whole on the screen whatever its shape.
TEST(WorldPlay, TheLoadingSceneFitsEveryWindowShape) {
    RegisterLoadingScene();
    const glm::ivec2 shapes[] = {{1280, 720}, {2520, 1080}, {1024, 768}, {800, 800},
                                 {720, 1280}, {3000, 500},  {500, 3000}};
    for (const glm::ivec2 s : shapes) {
        TestHarness::Options o = Options(3);
        o.scene = kLoadingSceneName;
        TestHarness h(o);  // built for 16:9, then the window takes its shape
        // The resize comes before the first frame, so the checks below see how the scene adapts to
        // a new shape, from 6:1 (3000 x 500) to 1:6 (500 x 3000).
        h.SetScreenSize(s.x, s.y);
        h.RunFrame();
        ASSERT_EQ(SceneManager::ActiveSceneName(), kLoadingSceneName);
        GameObject::Find("Canvas")->GetComponent<Canvas>()->EnsureLayout(true);
        for (const char* name : {"Title", "ProgressBack"}) {
            GameObject* o = GameObject::Find(name);
            ASSERT_NE(o, nullptr) << name;
            glm::vec2 corners[4];
            o->GetComponent<UIRect>()->ScreenCorners(corners);
            for (const glm::vec2& c : corners) {
                // Half a pixel of slack on each side absorbs rounding in the layout: in a window
                // 500 wide, a corner may lie from -0.5 to 500.5.
                EXPECT_GE(c.x, -0.5f) << name << " at " << s.x << "x" << s.y;
                EXPECT_LE(c.x, s.x + 0.5f) << name << " at " << s.x << "x" << s.y;
                EXPECT_GE(c.y, -0.5f) << name << " at " << s.x << "x" << s.y;
                EXPECT_LE(c.y, s.y + 0.5f) << name << " at " << s.x << "x" << s.y;
            }
        }
    }
}

// A drive of 40 000 units, 6 units a frame: the ground keeps covering the view with a bounded
// number of pieces, and each layer's copies stay around the tank.
TEST(WorldPlay, TheGroundNeverEndsAndTheLayersWrapOverALongDrive) {
    TestHarness h(Options(5));
    h.RunFrames(5);
    Gun::instance->SetEnabled(false);
    ASSERT_NE(BackGround::instance, nullptr);
    ASSERT_NE(GroundObjectPooler::instance, nullptr);
    const std::size_t pieces = GroundObjectPooler::instance->pooledObjects.size();
    int mostActive = 0;
    for (int frame = 0; frame < 6700; ++frame) {
        Transform& tank = Tank::instance->transform();
        tank.SetPosition(tank.position() + glm::vec3(6.0f, 0.0f, 0.0f));
        h.RunFrame();
        RendererModule::Current()->CatchUp();  // as a frame drawn now
        glm::vec2 vmin, vmax;
        Camera::main()->ViewBounds(&vmin, &vmax);
        float left = 1e9f, right = -1e9f;
        int active = 0;
        for (GameObject* piece : GroundObjectPooler::instance->pooledObjects) {
            if (!piece->activeInHierarchy()) continue;
            ++active;
            glm::vec2 bmin, bmax;
            if (piece->GetComponent<SpriteRenderer>()->WorldBounds(&bmin, &bmax)) {
                left = std::min(left, bmin.x);
                right = std::max(right, bmax.x);
            }
        }
        mostActive = std::max(mostActive, active);
        ASSERT_LE(left, vmin.x) << "frame " << frame;
        ASSERT_GE(right, vmax.x) << "frame " << frame;
        const float x = Tank::instance->transform().position().x;
        const BackGround& bg = *BackGround::instance;
        for (std::size_t k = 0; k < bg.allCreateSprite.size(); ++k)
            ASSERT_LE(std::abs(bg.allCreateSprite[k]->transform().position().x - x), 1.5f * bg.bounds[k].x + 0.01f)
                << "copy " << k << " at frame " << frame;
    }
    EXPECT_GT(Tank::instance->transform().position().x, 40000.0f);
    EXPECT_EQ(GroundObjectPooler::instance->pooledObjects.size(), pieces) << "the cycle never grows";
    EXPECT_LE(mostActive, 7);
}

// Switching automatic use on is paid with a rewarded video (a ready one after 1 s, 3 s long).
TEST(WorldPlay, BothSwitchesAreStoredAndComeBackAfterARestart) {
    TempDir data;
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before the harness boots.
    std::ofstream(data.dir / "settings.json") << R"({"adLoadSeconds": 1, "adVideoSeconds": 3})";
    {
        // The inner scope ends the first session before the second one starts, while `data` lives
        // on around both.
        TestHarness h(Options(7, data.dir));
        h.RunFrames(5);
        GameController& gc = *GameController::instance;
        ASSERT_NE(gc.buttonForeGround, nullptr);
        ASSERT_NE(gc.toggleAutoUseItem, nullptr);
        EXPECT_TRUE(gc.buttonForeGround->gameObject().activeSelf()) << "sound starts on";
        EXPECT_FALSE(gc.toggleAutoUseItem->isOn()) << "automatic use starts off";
        // Before any video is ready the switch turns nothing on, and shows that.
        Tap(h, gc.toggleAutoUseItem->gameObject());
        EXPECT_FALSE(RewardedVideoAd::instance->IsShowing());
        EXPECT_FALSE(CanvasItem::instance->isAutoUse);
        EXPECT_FALSE(gc.toggleAutoUseItem->isOn());
        // Longer than the 1 s load set above, so a video is ready for the next tap on the switch.
        h.RunSeconds(1.5);
        Tap(h, gc.buttonForeGround->gameObject());
        EXPECT_FALSE(SoundController::instance->isSoundEnable);
        EXPECT_TRUE(gc.buttonBG->gameObject().activeSelf());

        // A video closed early leaves automatic use off.
        Tap(h, gc.toggleAutoUseItem->gameObject());
        ASSERT_TRUE(RewardedVideoAd::instance->IsShowing());
        h.RunSeconds(1.0);
        Tap(h, RewardedVideoAd::instance->closeButton()->gameObject());
        // The closed video is used up; this wait lets the next one load.
        h.RunSeconds(1.5);
        // The stored setting, the item bar's flag and the visible switch are three separate
        // states, and they have to agree after each outcome.
        EXPECT_FALSE(gc.game.Check_auto_use_item());
        EXPECT_FALSE(CanvasItem::instance->isAutoUse);
        EXPECT_FALSE(gc.toggleAutoUseItem->isOn()) << "the switch shows it off again";
        // Watched to the end, it turns on, and the switch shows it.
        Tap(h, gc.toggleAutoUseItem->gameObject());
        ASSERT_TRUE(RewardedVideoAd::instance->IsShowing());
        // The video lasts 3 s, so half a second is left for the reward to arrive.
        h.RunSeconds(3.5);
        EXPECT_TRUE(gc.game.Check_auto_use_item());
        EXPECT_TRUE(CanvasItem::instance->isAutoUse);
        EXPECT_TRUE(gc.toggleAutoUseItem->isOn());
        h.Quit();
    }
    {
        TestHarness h(Options(7, data.dir));
        // Besides starting the game, this covers the 1 s load of the video that the A key asks for
        // further down.
        h.RunSeconds(1.5);
        GameController& gc = *GameController::instance;
        EXPECT_FALSE(SoundController::instance->isSoundEnable);
        EXPECT_TRUE(gc.buttonBG->gameObject().activeSelf());
        EXPECT_FALSE(gc.buttonForeGround->gameObject().activeSelf());
        EXPECT_TRUE(gc.toggleAutoUseItem->isOn());
        EXPECT_TRUE(CanvasItem::instance->isAutoUse);
        // Both go back the other way (switching off needs no video).
        Tap(h, gc.buttonBG->gameObject());
        EXPECT_TRUE(SoundController::instance->isSoundEnable);
        Tap(h, gc.toggleAutoUseItem->gameObject());
        EXPECT_FALSE(gc.toggleAutoUseItem->isOn());
        EXPECT_FALSE(gc.game.Check_auto_use_item());
        // The item bar's key turns the same switch, and the switch shows what it did.
        PlayScript(h, "0 key A\n");
        ASSERT_TRUE(RewardedVideoAd::instance->IsShowing());
        h.RunSeconds(3.5);
        EXPECT_TRUE(gc.game.Check_auto_use_item());
        EXPECT_TRUE(gc.toggleAutoUseItem->isOn());
    }
}

TEST(WorldPlay, F12WritesAScreenshotThatDecodesAndASecondOneReplacesIt) {
    TempDir data;
    TestHarness h(Options(9, data.dir));
    h.RunFrames(10);
    const fs::path file = data.dir / "ReadPixels.png";
    PlayScript(h, "0 key F12\n");
    ASSERT_TRUE(fs::exists(file));
    // Decoding the file shows that it is a whole picture and not just a file of that name; its
    // size must be the window's from Options.
    SDL_Surface* picture = IMG_Load(file.string().c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 1280);
    EXPECT_EQ(picture->h, 720);
    SDL_FreeSurface(picture);

    // The file is dated back an hour, so the second write shows as newer even where file times are
    // coarse. The time is then read back, because the file system may round what was set.
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const auto before = fs::last_write_time(file);
    PlayScript(h, "0 key F12\n");
    EXPECT_GT(fs::last_write_time(file), before) << "the same file, written again";
    // A second screenshot under another name would make this 2.
    std::size_t pngs = 0;
    for (const auto& e : fs::directory_iterator(data.dir)) pngs += e.path().extension() == ".png";
    EXPECT_EQ(pngs, 1u);
}

// Two game hours of idle play with a gun that breaks any block in one hit, through several
// window shapes: every layer covers the view without a gap wherever the drive has got to, the
// landscape changes behind the fog after each bonus level and all its layers and the ground show
// it, and the labels of thousands of hits come back to a pool that stops growing.
TEST(WorldPlay, HoursOfIdlePlayKeepTheLandscapeWholeAndTheLabelPoolBounded) {
    TempDir data;
    std::ofstream(data.dir / PlayerPrefs::FileName)
        << "KEY_TANK_POWER : 1000000000000 : System.Int64 ; KEY_TANK_RELOADSPEED : 20 : System.String";
    TestHarness h(Options(11, data.dir));
    ASSERT_TRUE(h.booted());
    const glm::ivec2 shapes[] = {{1280, 720}, {2520, 1080}, {1024, 768}, {800, 800},
                                 {720, 1280}, {3000, 500},  {500, 3000}};
    constexpr std::int64_t kFrames = 2LL * 3600 * 60;
    std::size_t labelsAfterAnHour = 0;
    int bonusEnds = 0, changedAfterBonus = 0;
    bool wasBonus = false;
    std::int64_t bonusEndedAt = -1;
    int32_t bgAtBonusEnd = -1;
    for (std::int64_t frame = 0; frame < kFrames; ++frame) {
        if (frame % (20 * 60 * 60 / 7) == 0) {
            const glm::ivec2 s = shapes[(frame / (20 * 60 * 60 / 7)) % 7];
            h.SetScreenSize(s.x, s.y);
        }
        h.RunFrame();
        GameController& gc = *GameController::instance;
        if (wasBonus && !gc.isBonus) {
            ++bonusEnds;
            bonusEndedAt = frame;
            bgAtBonusEnd = gc.currentBg;
        }
        wasBonus = gc.isBonus;
        if (bonusEndedAt >= 0 && frame - bonusEndedAt == 4 * 60) {
            changedAfterBonus += gc.currentBg != bgAtBonusEnd;
            bonusEndedAt = -1;
        }
        if (frame == kFrames / 2) labelsAfterAnHour = CoinObjectPooler::instance->pooledObjects.size();
        if (frame % 7 != 0) continue;
        RendererModule::Current()->CatchUp();  // as a frame drawn now
        glm::vec2 vmin, vmax;
        Camera::main()->ViewBounds(&vmin, &vmax);
        const BackGround& bg = *BackGround::instance;
        const auto expected = BackgroundGetter::GetBackground(static_cast<BackgroundType>(gc.currentBg));
        for (std::size_t layer = 0; layer * 3 < bg.allCreateSprite.size(); ++layer) {
            std::vector<glm::vec2> spans;
            for (int j = 0; j < 3; ++j) {
                auto* r = bg.allCreateSprite[layer * 3 + j]->GetComponent<SpriteRenderer>();
                glm::vec2 bmin, bmax;
                ASSERT_TRUE(r->WorldBounds(&bmin, &bmax));
                spans.emplace_back(bmin.x, bmax.x);
                if (layer == 0) {
                    ASSERT_GE(bmax.y, vmax.y) << "the sky reaches the top, frame " << frame;
                }
                if (layer != 3 && layer != 4 && bonusEndedAt < 0) {
                    ASSERT_EQ(r->sprite(), expected[layer == 5 ? 3 : layer]) << "layer " << layer << " frame " << frame;
                }
            }
            std::sort(spans.begin(), spans.end(), [](auto a, auto b) { return a.x < b.x; });
            ASSERT_LE(spans[0].x, vmin.x) << "layer " << layer << " frame " << frame;
            ASSERT_GE(spans[2].y, vmax.x) << "layer " << layer << " frame " << frame;
            ASSERT_GE(spans[0].y, spans[1].x) << "a gap in layer " << layer << " frame " << frame;
            ASSERT_GE(spans[1].y, spans[2].x) << "a gap in layer " << layer << " frame " << frame;
        }
        float left = 1e9f, right = -1e9f;
        for (GameObject* piece : GroundObjectPooler::instance->pooledObjects) {
            auto* r = piece->GetComponent<SpriteRenderer>();
            if (bonusEndedAt < 0) {
                ASSERT_EQ(r->sprite(), expected[4]) << "frame " << frame;
            }
            glm::vec2 bmin, bmax;
            if (!piece->activeInHierarchy() || !r->WorldBounds(&bmin, &bmax)) continue;
            left = std::min(left, bmin.x);
            right = std::max(right, bmax.x);
        }
        ASSERT_LE(left, vmin.x) << "the ground ends on the left, frame " << frame;
        ASSERT_GE(right, vmax.x) << "the ground ends on the right, frame " << frame;
    }
    EXPECT_GT(bonusEnds, 20);
    EXPECT_EQ(changedAfterBonus, bonusEnds) << "each bonus level ends in a new landscape";
    EXPECT_EQ(CoinObjectPooler::instance->pooledObjects.size(), labelsAfterAnHour) << "the label pool stopped growing";
    EXPECT_LT(labelsAfterAnHour, 200u);
}
