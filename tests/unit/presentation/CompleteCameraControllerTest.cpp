// The camera: the tall-screen rule, following a tank, and the two fog wipes with what happens
// behind them (the background change at 1.875 s, the reset at 1.5 s, the fog gone at 5 s).
#include <gtest/gtest.h>

#include <cmath>

#include "core/PlayerPrefKey.h"
#include "flow/GameController.h"
#include "platform/render/Camera.h"
#include "platform/render/FogEffect.h"
#include "platform/object/GameObject.h"
#include "support/LogCapture.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/frame/Screen.h"
#include "platform/object/Template.h"
#include "support/TestHarness.h"
#include "platform/object/World.h"
#include "presentation/CompleteCameraController.h"
#include "scenes/FlowContent.h"
#include "scenes/MainGameRefs.h"

namespace {

using namespace MainGameLayout;

// A small scene with the game controller, the camera and its fog. The templates are registered
// before the fog is loaded from them, and the camera's references are filled in before EndBuild.
struct CameraWorld {
    TestHarness h;
    CompleteCameraController* cam = nullptr;
    GameController* gc = nullptr;
    FogEffect* fog = nullptr;
    Camera* camera = nullptr;

    explicit CameraWorld(int screenWidth = 1280, int screenHeight = 720) {
        RegisterFlowTemplates();
        World& w = h.world();
        w.BeginBuild();
        gc = GameObject::Create("GameController")->AddComponent<GameController>();
        GameObject* o = GameObject::Create("Main Camera");
        o->SetTag("MainCamera");
        o->transform().SetPosition(kTankStart + kCameraOffsetFromTank);
        camera = o->AddComponent<Camera>();
        camera->SetOrthographicSize(kCameraOrthoSize);
        cam = o->AddComponent<CompleteCameraController>();
        cam->template_fog = LoadTemplate("Prefabs/Effects/Fog");
        // A child of the camera, so the fog's starting point moves with it, also when the camera
        // is raised.
        GameObject* start = GameObject::Create("StartEffectFogPos", o);
        start->transform().SetLocalPosition(kFogStartLocal);
        cam->startEffectFogPos = &start->transform();
        fog = o->AddComponent<FogEffect>();
        cam->fogPostEffect = fog;
        w.EndBuild();
        // After the renderer has attached (it sets the headless screen size): the camera looks
        // at the screen before its first frame.
        Screen::SetSize(screenWidth, screenHeight);
        h.RunFrame();
    }
    // The screen size is static and would carry over into the next test.
    ~CameraWorld() { Screen::SetSize(1280, 720); }
    // The fog's centre relative to the camera, in world units.
    float FogOffset() const { return cam->fogEffect->transform().position().x - cam->transform().position().x; }
};

// The solid middle of the stretched fog art, each side of its centre.
constexpr float kSolidHalf = 35.0f * kFogScale.x;
// The outer 15 units on each side, before scaling, are not solid. Covering the view is judged by
// kSolidHalf, being out of view by this.
constexpr float kFogHalf = 50.0f * kFogScale.x;

}  // namespace

TEST(CameraController, LandscapeScreensKeepTheSceneView) {
    CameraWorld w;
    EXPECT_FLOAT_EQ(w.camera->orthographicSize(), kCameraOrthoSize);
    EXPECT_FLOAT_EQ(w.cam->transform().position().y, (kTankStart + kCameraOffsetFromTank).y);
    EXPECT_FALSE(w.fog->enabled()) << "the fog post effect is off from the start";
    EXPECT_EQ(CompleteCameraController::instance, w.cam);
    EXPECT_FALSE(w.cam->isFollowTank) << "no tank, nothing to follow";
}

TEST(CameraController, TallScreensSeeMoreAndSitHigher) {
    // A height of 0.7 of the width already counts as tall: 700 / 1000 meets it exactly. This world
    // has no field to fit, so 720x1280 gets the plain 12 instead of a larger view.
    for (auto [width, height] : {std::pair{720, 1280}, std::pair{1000, 700}}) {
        CameraWorld w(width, height);
        EXPECT_FLOAT_EQ(w.camera->orthographicSize(), 12.0f) << width << "x" << height;
        EXPECT_FLOAT_EQ(w.cam->transform().position().y, (kTankStart + kCameraOffsetFromTank).y + 2.0f);
    }
}

// The main scene's numbers: the field each side of the camera, the camera above the ground.
constexpr float kFieldHalf = kCameraOffsetFromTank.x - kPlayFieldLeft;
constexpr float kCameraAboveGround = (kTankStart + kCameraOffsetFromTank).y - kGroundTopY;

TEST(CameraController, ViewShapeKeepsTheTallScreenRuleWhereTheFieldFitsAndGrowsWhereItWouldNot) {
    // One half-width stands for both sides in ShapeFor, which is right only while the camera is in
    // the middle of the field.
    static_assert(kPlayFieldRight - kCameraOffsetFromTank.x == kFieldHalf, "the field is centred on the camera");
    struct Case {
        int w, h;
        float size;  // 0: grown, checked below
        // Compared only in rows with a size; a grown row's raise is checked through the ground and
        // headroom limits below.
        float raise;
    } cases[] = {
        {1920, 1080, kCameraOrthoSize, 0.0f},  // 16:9
        {2520, 1080, kCameraOrthoSize, 0.0f},  // 21:9
        {1440, 1080, 12.0f, 2.0f},             // 4:3, the rule
        {1000, 700, 12.0f, 2.0f},              // exactly 0.7
        {1000, 695, 0.0f, 0.0f},               // just under 0.7: the scene's view is too narrow
        {1080, 1080, 0.0f, 0.0f},              // 1:1
        {720, 1280, 0.0f, 0.0f},               // 9:16
        {400, 1200, 0.0f, 0.0f},               // 1:3
    };
    for (const Case& c : cases) {
        const auto shape = CompleteCameraController::ShapeFor(c.w, c.h, kCameraOrthoSize, kFieldHalf,
                                                              kCameraAboveGround, kGroundShownDepth);
        // The orthographic size is half the view's height, so size * aspect is half its width. On
        // a square screen a grown size therefore equals kFieldHalf.
        const float aspect = static_cast<float>(c.w) / c.h;
        const float ground = -kCameraAboveGround - shape.raise;  // the ground line, from the camera
        if (c.size > 0.0f) {
            EXPECT_FLOAT_EQ(shape.orthographicSize, c.size) << c.w << "x" << c.h;
            EXPECT_FLOAT_EQ(shape.raise, c.raise) << c.w << "x" << c.h;
        } else {
            EXPECT_NEAR(shape.orthographicSize * aspect, kFieldHalf, 1e-3f)
                << c.w << "x" << c.h << ": just wide enough";
        }
        EXPECT_GE(shape.orthographicSize * aspect, kFieldHalf - 1e-3f)
            << c.w << "x" << c.h << ": the field fits across";
        // The bottom edge lies at -orthographicSize from the camera, so this sum is how deep the
        // view reaches below the ground line.
        const float groundShown = ground + shape.orthographicSize;
        EXPECT_GT(groundShown, 3.0f) << c.w << "x" << c.h << ": ground under the field";
        EXPECT_LE(groundShown, kGroundShownDepth + 1e-3f) << c.w << "x" << c.h << ": no deeper than the art";
        // The room above the ground line has to hold a grid of 11.2, a bar of a tenth of the full
        // view height and 1 to spare: at size 12 that is 11.2 + 2.4 + 1 = 14.6.
        EXPECT_GE(shape.orthographicSize - ground, 11.2f + 0.1f * 2.0f * shape.orthographicSize + 1.0f)
            << c.w << "x" << c.h << ": the tallest grid and the top bar fit above the ground";
    }
    // Without a field to fit the rule alone holds, however narrow the screen.
    const auto rule = CompleteCameraController::ShapeFor(400, 1200, kCameraOrthoSize, 0.0f, kCameraAboveGround, 0.0f);
    EXPECT_FLOAT_EQ(rule.orthographicSize, 12.0f);
    EXPECT_FLOAT_EQ(rule.raise, 2.0f);
}

TEST(CameraController, EveryResizeAppliesTheRuleToTheNewShape) {
    CameraWorld w;
    const float sceneY = (kTankStart + kCameraOffsetFromTank).y;
    w.h.SetScreenSize(720, 1280);
    w.h.RunFrame();
    EXPECT_FLOAT_EQ(w.camera->orthographicSize(), 12.0f);
    EXPECT_FLOAT_EQ(w.cam->transform().position().y, sceneY + 2.0f);
    w.h.SetScreenSize(1920, 1080);
    w.h.RunFrame();
    EXPECT_FLOAT_EQ(w.camera->orthographicSize(), kCameraOrthoSize) << "back to landscape: the scene's view";
    EXPECT_FLOAT_EQ(w.cam->transform().position().y, sceneY);
    // Both sizes are tall (0.71 and 0.75). The raise is measured from the scene's height, so it
    // ends at 2, not at 4.
    w.h.SetScreenSize(1400, 1000);
    w.h.SetScreenSize(1440, 1080);  // two sizes within one frame: the last one counts, once
    w.h.RunFrame();
    EXPECT_FLOAT_EQ(w.cam->transform().position().y, sceneY + 2.0f);
}

TEST(CameraController, AViewTallerThanATallScreensGetsATallerFog) {
    // The fog grows with sizes beyond 12: at 25 it is 30 * 25 / 12 = 62.5 high against a view of
    // 50. Up to 12 its own 30 is enough, against at most 24.
    for (float size : {kCameraOrthoSize, 12.0f, 25.0f}) {
        CameraWorld w;
        w.camera->SetOrthographicSize(size);
        w.cam->FadeInFog();
        ASSERT_TRUE(w.cam->fogEffect);
        const float height = w.cam->fogEffect->transform().lossyScale().y * 30.0f;  // the art is 30 units high
        EXPECT_FLOAT_EQ(height, size > 12.0f ? 30.0f * size / 12.0f : 30.0f) << size;
        EXPECT_GE(height, 2.0f * size) << size << ": it covers the view from top to bottom";
    }
}

// A window made portrait during a wipe widens the view to keep the field in it (here set on the
// camera directly: this world has no field to fit).
TEST(CameraController, AViewGrownTallerDuringAWipeGrowsItsFog) {
    CameraWorld w;
    w.cam->FadeInFogToChangeTank();
    ASSERT_TRUE(w.cam->fogEffect);
    const float before = w.cam->fogEffect->transform().lossyScale().y;
    // Set after the fog was made, so its scale has to be worked out again in the frame that
    // follows, not only at the start of the wipe.
    w.camera->SetOrthographicSize(26.0f);
    w.h.RunFrame();
    const float height = w.cam->fogEffect->transform().lossyScale().y * 30.0f;  // the art is 30 units high
    EXPECT_GE(height, 2.0f * 26.0f) << "the tank is swapped behind it: it still covers the view";
    w.camera->SetOrthographicSize(kCameraOrthoSize);
    w.h.RunFrame();
    EXPECT_FLOAT_EQ(w.cam->fogEffect->transform().lossyScale().y, before) << "and back to its own size";
}

TEST(CameraController, TheFogCoversAWideScreenWhenTheResetAndTheSwapHappen) {
    for (auto [width, height] : {std::pair{2520, 1080}, std::pair{3840, 1080}}) {
        CameraWorld w(width, height);
        const float view = kCameraOrthoSize * static_cast<float>(width) / height;  // half the view's width
        w.cam->FadeInFog();
        w.h.RunSeconds(1.5);
        // Offset plus half a view is the distance from the fog's centre to the farther edge of the
        // screen; inside kSolidHalf, both edges are covered.
        EXPECT_LE(std::abs(w.FogOffset()) + view, kSolidHalf) << width << "x" << height << " at 1.5 s";
        w.h.RunSeconds(0.375);
        EXPECT_LE(std::abs(w.FogOffset()) + view, kSolidHalf) << width << "x" << height << " at 1.875 s";
    }
}

TEST(CameraController, TheBackgroundChangesBehindTheFogAndTheFogIsGoneAfterFiveSeconds) {
    CameraWorld w;
    ASSERT_EQ(w.gc->currentBg, 0);
    const float view = kCameraOrthoSize * 16.0f / 9.0f;  // half the view's width
    w.cam->FadeInFog();
    ASSERT_TRUE(w.cam->fogEffect);
    EXPECT_EQ(w.cam->fogEffect->transform().parent(), &w.cam->transform());
    EXPECT_GE(w.FogOffset() - kFogHalf, view) << "it starts out of view, on the right";
    // Stops just short of the swap at 1.875 s; the next 0.05 s crosses it.
    w.h.RunSeconds(1.85);
    EXPECT_EQ(w.gc->currentBg, 0);
    EXPECT_LE(std::abs(w.FogOffset()) + view, kSolidHalf) << "the view is covered when the swap comes";
    w.h.RunSeconds(0.05);
    EXPECT_NE(w.gc->currentBg, 0) << "swapped at 1.875 s";
    w.h.RunSeconds(3.0);
    ASSERT_TRUE(w.cam->fogEffect);
    // At 4.9 s of 5 the fog is still moving, hence the allowance of one unit.
    EXPECT_LE(w.FogOffset() + kFogHalf, -view + 1.0f) << "it leaves on the left";
    w.h.RunSeconds(0.2);
    EXPECT_FALSE(w.cam->fogEffect) << "destroyed at the end of its slide";
}

TEST(CameraController, TheResetWipeResetsTheRunAtOnePointFiveSeconds) {
    CameraWorld w;
    const int32_t resets = w.gc->game.Num_of_time_reset();
    LogCapture log;
    w.cam->FadeInFogToChangeTank();
    // 1.45 s is just before the reset and 1.55 s just after. The background has changed by then
    // too, ahead of the 1.875 s of the plain wipe.
    w.h.RunSeconds(1.45);
    EXPECT_EQ(w.gc->game.Num_of_time_reset(), resets);
    const float view = kCameraOrthoSize * 16.0f / 9.0f;
    EXPECT_LE(std::abs(w.FogOffset()) + view, kSolidHalf);
    w.h.RunSeconds(0.1);
    EXPECT_EQ(w.gc->game.Num_of_time_reset(), resets + 1);
    EXPECT_NE(w.gc->currentBg, 0) << "and a new background after the reset";
    w.h.RunSeconds(3.6);
    EXPECT_FALSE(w.cam->fogEffect);
}

TEST(CameraController, FadeOutFogChangesTheBackgroundAsItStarts) {
    CameraWorld w;
    w.cam->FadeOutFog();  // without a wipe: nothing
    w.h.RunSeconds(1.0);
    EXPECT_EQ(w.gc->currentBg, 0);
    w.cam->FadeInFog();
    const int32_t before = w.gc->currentBg;
    // The change comes between 0.45 and 0.55 s after this call, well before the 1.875 s at which
    // the wipe itself would make it, so it is FadeOutFog's own.
    w.cam->FadeOutFog();
    w.h.RunSeconds(0.45);
    EXPECT_EQ(w.gc->currentBg, before);
    w.h.RunSeconds(0.1);
    EXPECT_NE(w.gc->currentBg, before);
}

TEST(CameraController, TheFogPostEffectThinsOutFromDensityFive) {
    CameraWorld w;
    // StartCoroutine runs the routine up to its first wait before it returns, so the density can
    // be read without a frame.
    w.cam->StartCoroutine(w.cam->FadeOutFogChangeTank());
    // Set to 5 and lowered once before the routine first waits.
    EXPECT_NEAR(w.fog->Density(), 5.0f - 5.0f / 60.0f, 1e-4f);
    // The density falls by 5 a second, 5/60 in each frame: near 2.5 after half a second and used
    // up after one.
    w.h.RunSeconds(0.5);
    EXPECT_NEAR(w.fog->Density(), 2.5f, 0.15f);
    w.h.RunSeconds(0.6);
    // The last step goes past zero and the routine stops there without setting it to 0, so a small
    // negative value stays.
    EXPECT_LT(w.fog->Density(), 0.0f);
    const float settled = w.fog->Density();
    w.h.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(w.fog->Density(), settled) << "the routine has ended";
}
