// A landscape change in a window: the new landscape's art is made behind the fog while the old
// one is still drawn, every layer and the ground switch together, and the old landscape's
// textures are given back; the loading screen makes only the landscape play starts on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainGameOptions.h"
#include "flow/GameController.h"
#include "grid/GroundObjectPooler.h"
#include "platform/object/GameObject.h"
#include "platform/render/FrameCensus.h"
#include "platform/render/RendererModule.h"
#include "platform/render/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"
#include "presentation/BackGround.h"
#include "presentation/BackgroundGetter.h"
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

TEST(LandscapePlay, TheNewLandscapeIsDrawnAndTheOldOnesTexturesGo) {
    TestHarness::Options o = MainGameOptions(5);
    o.screenSize = {1280, 720};
    TestHarness h(std::move(o));
    ASSERT_TRUE(h.booted());
    h.RunSeconds(1.0);
    const FrameCensus before = h.Census();  // opens the hidden screen: art is made from now on
    const int drawnBefore = LandscapeDrawn(before);
    ASSERT_GT(drawnBefore, 0);
    TextureCache* cache = RendererModule::Current()->textures();
    const auto plain = BackgroundGetter::GetBackground(BackgroundType::Plain);
    const auto desert = BackgroundGetter::GetBackground(BackgroundType::Desert);
    ASSERT_EQ(plain.size(), 5u);
    ASSERT_EQ(desert.size(), 5u);
    for (const auto& s : plain) EXPECT_TRUE(cache->Holds(s->file.native())) << s->path;

    GameController::instance->SetBackground(static_cast<int32_t>(BackgroundType::Desert));
    int frames = 0;
    while (BackGround::instance->switching() && frames < 120) {
        for (SpriteRenderer* r : Switched()) {
            const auto& s = r->sprite();
            ASSERT_TRUE(s == plain[0] || s == plain[1] || s == plain[2] || s == plain[3] || s == plain[4])
                << "the old landscape stays until the new one can be drawn";
        }
        h.RunFrame();
        ASSERT_EQ(LandscapeDrawn(h.Census()), drawnBefore) << "no layer goes missing, frame " << frames;
        ++frames;
    }
    EXPECT_LE(frames, static_cast<int>(BackGround::kLandscapeWait * 60.0f) + 2) << "it waits no longer than the fog";

    for (SpriteRenderer* r : Switched()) {
        const auto& s = r->sprite();
        ASSERT_TRUE(s == desert[0] || s == desert[1] || s == desert[2] || s == desert[3] || s == desert[4]);
    }
    const FrameCensus after = h.Census();
    EXPECT_EQ(LandscapeDrawn(after), drawnBefore);
    for (const auto& s : plain) EXPECT_FALSE(cache->Holds(s->file.native())) << s->path << " is released";
    for (const auto& s : desert) EXPECT_TRUE(cache->Holds(s->file.native())) << s->path << " is drawn";
    EXPECT_TRUE(cache->Holds(Resources::LoadSprite("Textures/Background/Common/clouds")->file.native()))
        << "the clouds are every landscape's";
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
}

}  // namespace
