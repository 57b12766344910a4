// A landscape change in a window: behind the fog the old landscape's textures are given back at
// once and the new landscape's art is made, then every layer and the ground show it together;
// the loading screen makes only the landscape play starts on.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "MainGameOptions.h"
#include "flow/GameController.h"
#include "grid/GroundObjectPooler.h"
#include "platform/object/GameObject.h"
#include "platform/object/SceneManager.h"
#include "platform/object/Template.h"
#include "platform/render/FrameCensus.h"
#include "platform/render/RendererModule.h"
#include "platform/render/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"
#include "presentation/BackGround.h"
#include "presentation/BackgroundGetter.h"
#include "presentation/CompleteCameraController.h"
#include "scenes/MainGameArt.h"

namespace {

// Every renderer the landscape change switches: the copies of layers 0, 1, 2 and 5, the ground.
std::vector<SpriteRenderer*> Switched() {
    std::vector<SpriteRenderer*> out;
    const BackGround& bg = *BackGround::instance;
    for (std::size_t i = 0; i < bg.allCreateSprite.size(); ++i) {
        if (i / 3 == 3 || i / 3 == 4) continue;
        out.push_back(bg.allCreateSprite[i]->GetComponent<SpriteRenderer>());
    }
    for (GameObject* piece : GroundObjectPooler::instance->pooledObjects)
        out.push_back(piece->GetComponent<SpriteRenderer>());
    return out;
}

// The landscape's sprites drawn this frame (by the objects' names: the copies, the ground).
int LandscapeDrawn(const FrameCensus& c) {
    int n = 0;
    for (const char* name : {"Copy0", "Copy1", "Copy2"}) n += c.CountDrawn(name, CensusEntry::Kind::Sprite);
    return n;
}

TEST(LandscapePlay, BehindTheFogTheOldLandscapesTexturesGoAndTheNewOneIsDrawn) {
    TestHarness::Options o = MainGameOptions(5);
    o.screenSize = {1280, 720};
    TestHarness h(std::move(o));
    ASSERT_TRUE(h.booted());
    h.RunSeconds(1.0);
    const int drawnBefore = LandscapeDrawn(h.Census());  // opens the hidden screen: art is made from now on
    ASSERT_GT(drawnBefore, 0);
    TextureCache* cache = RendererModule::Current()->textures();
    GameController& gc = *GameController::instance;
    const auto old = BackgroundGetter::GetBackground(static_cast<BackgroundType>(gc.currentBg));
    ASSERT_EQ(old.size(), 5u);
    for (const auto& s : old) EXPECT_TRUE(cache->Holds(s->file.native())) << s->path;

    CompleteCameraController::instance->FadeInFog();
    int frames = 0;
    while (frames < 300) {
        h.RunFrame();
        ++frames;
        if (BackGround::instance->switching()) break;
        ASSERT_EQ(LandscapeDrawn(h.Census()), drawnBefore) << "frame " << frames;
    }
    ASSERT_TRUE(BackGround::instance->switching()) << "the landscape changes behind the fog";
    const auto next = BackgroundGetter::GetBackground(static_cast<BackgroundType>(gc.currentBg));
    ASSERT_NE(next, old);
    ASSERT_EQ(next.size(), 5u);
    auto isOf = [](const std::vector<std::shared_ptr<Sprite>>& land, const std::shared_ptr<Sprite>& s) {
        return std::find(land.begin(), land.end(), s) != land.end();
    };
    int waited = 0;
    while (BackGround::instance->switching() && waited < 120) {
        for (const auto& s : old) ASSERT_FALSE(cache->Holds(s->file.native())) << s->file.native() << " is let go at once";
        EXPECT_LT(LandscapeDrawn(h.Census()), drawnBefore) << "the leaving layers draw nothing under the fog";
        h.RunFrame();
        ++waited;
    }
    EXPECT_LE(waited, static_cast<int>(BackGround::kLandscapeWait * 60.0f) + 2) << "it waits no longer than the fog";

    for (SpriteRenderer* r : Switched()) ASSERT_TRUE(isOf(next, r->sprite())) << "every layer and the ground";
    EXPECT_EQ(LandscapeDrawn(h.Census()), drawnBefore);
    for (const auto& s : old) EXPECT_FALSE(cache->Holds(s->file.native())) << s->path << " stays released";
    for (const auto& s : next) EXPECT_TRUE(cache->Holds(s->file.native())) << s->path << " is drawn";
    EXPECT_TRUE(cache->Holds(Resources::LoadSprite("Textures/Background/Common/clouds")->file.native()))
        << "the clouds are every landscape's";
}

// A reset of progress, an imported save or a restored backup loads the scene again, on the plain:
// the landscape the earlier scene had changed to does not stay held beside it.
TEST(LandscapePlay, ASceneLoadedAgainHoldsOnlyItsOwnLandscape) {
    TestHarness::Options o = MainGameOptions(5);
    o.screenSize = {1280, 720};
    TestHarness h(std::move(o));
    ASSERT_TRUE(h.booted());
    h.RunSeconds(1.0);
    (void)h.Census();  // opens the hidden screen: art is made from now on
    TextureCache* cache = RendererModule::Current()->textures();
    auto held = [&](BackgroundType type) {
        int n = 0;
        for (const auto& s : BackgroundGetter::GetBackground(type)) n += cache->Holds(s->file.native());
        return n;
    };
    GameController::instance->SetBackground(static_cast<int32_t>(BackgroundType::City));
    h.RunSeconds(1.0);
    (void)h.Census();
    ASSERT_EQ(held(BackgroundType::City), 5);
    ASSERT_EQ(held(BackgroundType::Plain), 0);

    ASSERT_TRUE(SceneManager::LoadScene(SceneManager::ActiveSceneName()));
    h.RunSeconds(1.0);
    (void)h.Census();
    EXPECT_EQ(held(BackgroundType::Plain), 5) << "the scene starts on the plain";
    EXPECT_EQ(held(BackgroundType::City), 0) << "the city went with the scene that showed it";
    EXPECT_EQ(held(BackgroundType::Desert), 0);
}

// The fog's picture (five screens wide) is not made at the loading screen: the bonus end (a
// second ahead) and the restart panel have it made off the main thread before the wipe, whose
// fog is in view from its second frame, and the wipe lets it go when it is over.
TEST(LandscapePlay, TheFogsPictureIsMadeForAWipeAndLetGoAfterIt) {
    TestHarness::Options o = MainGameOptions(5);
    o.screenSize = {1280, 720};
    TestHarness h(std::move(o));
    ASSERT_TRUE(h.booted());
    h.RunSeconds(1.0);
    (void)h.Census();  // opens the hidden screen: art is made from now on
    TextureCache* cache = RendererModule::Current()->textures();
    const std::string fogFile = Resources::LoadSprite("Textures/Effects/fog")->file.native();
    ASSERT_FALSE(fogFile.empty());
    EXPECT_FALSE(cache->Holds(fogFile)) << "not made before a wipe";

    CompleteCameraController& camera = *CompleteCameraController::instance;
    ASSERT_NE(camera.template_fog, nullptr);
    const std::string fogName = camera.template_fog->name();
    camera.PrepareFog();
    EXPECT_EQ(camera.fogEffect.Get(), nullptr) << "no wipe yet";
    // The workers' raster takes its own (wall) time: frames until it is a texture.
    for (int i = 0; i < 1000 && !cache->Holds(fogFile); ++i) {
        h.RunFrame();
        EXPECT_EQ(h.Census().CountDrawn(fogName, CensusEntry::Kind::Sprite), 0) << "nothing of it is drawn";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(cache->Holds(fogFile)) << "made before the wipe";

    camera.FadeInFog();
    ASSERT_NE(camera.fogEffect.Get(), nullptr);
    int drawn = 0, frames = 0;
    while (camera.fogEffect.Get() && frames < 60 * 8) {
        h.RunFrame();
        ++frames;
        drawn += h.Census().CountDrawn(fogName, CensusEntry::Kind::Sprite) > 0;
    }
    EXPECT_GT(drawn, 60) << "the fog is drawn";
    EXPECT_EQ(camera.fogEffect.Get(), nullptr) << "the wipe is over";
    EXPECT_FALSE(cache->Holds(fogFile)) << "let go with the last fog";
}

TEST(LandscapePlay, TheLoadingScreenMakesOnlyTheLandscapePlayStartsOn) {
    (void)MainGameOptions(1);  // the scene's templates
    const std::vector<ArtPreparer::Job> jobs = MainGameArt(1280, 720);
    auto listed = [&](BackgroundType type) {
        int n = 0;
        for (const auto& s : BackgroundGetter::GetBackground(type))
            for (const auto& j : jobs) n += j.file == s->file.native();
        return n;
    };
    EXPECT_EQ(listed(BackgroundType::Plain), 5);
    EXPECT_EQ(listed(BackgroundType::Desert), 0);
    EXPECT_EQ(listed(BackgroundType::City), 0);
    const std::string fog = Resources::LoadSprite("Textures/Effects/fog")->file.native();
    EXPECT_TRUE(std::none_of(jobs.begin(), jobs.end(), [&](const ArtPreparer::Job& j) { return j.file == fog; }))
        << "the fog is made when a wipe starts";
}

}  // namespace
