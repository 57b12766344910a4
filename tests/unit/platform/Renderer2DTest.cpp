// The software renderer keeps the frame and draws again only where something changed: the pixels
// must be exactly those of drawing everything again, frame after frame, whatever changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/RendererModule.h"
#include "platform/render/Resources.h"
#include "platform/frame/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/object/Transform.h"

namespace {

class Renderer2DTest : public ::testing::Test {
protected:
    Renderer2DTest() {
        Screen::SetSize(640, 360);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->SetOrthographicSize(5.0f);
    }
    SpriteRenderer* Sprite(const char* path, glm::vec2 at, glm::vec2 size, int order) {
        GameObject* o = GameObject::Create("Sprite");
        o->transform().SetPosition(glm::vec3(at, 0.0f));
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->SetSprite(Resources::LoadSprite(path));
        sr->SetSize(size);
        sr->SetSortingOrder(order);
        return sr;
    }
    // This frame drawn with the kept picture, and drawn again from scratch.
    void DrawBothWays(std::vector<uint32_t>& kept, std::vector<uint32_t>& fresh, int* fromKept) {
        RendererModule* r = RendererModule::Current();
        if (!r->draw()) {
            ASSERT_TRUE(r->DrawFrame());  // opens the (hidden) screen
        }
        r->draw()->SetKeepUnchanged(true);
        kept = r->ReadPixels(nullptr, nullptr);
        *fromKept = r->draw()->LastRedrawn() < 1.0 ? 1 : 0;
        r->draw()->SetKeepUnchanged(false);
        fresh = r->ReadPixels(nullptr, nullptr);
    }
    Engine engine_{EngineConfig{}};
};

// A half-transparent line (drawn like the shells' trails, without a texture) blends over what is
// under it in every frame, also once places of the kept picture have been drawn again: when the
// scene comes back to how it was, so does every pixel (a place drawn again left the renderer
// copying such lines opaque from then on, in the kept frame and in a whole frame alike).
TEST_F(Renderer2DTest, HalfTransparentLinesBlendInEveryFrame) {
    Sprite("Demo/crate", {0, 0}, {20, 12}, -100);
    auto* line = GameObject::Create("Trail")->AddComponent<LineRenderer>();
    line->SetPositions({{-6.0f, 1.0f, 0.0f}, {6.0f, 1.0f, 0.0f}});
    line->SetWidth(0.5f, 0.5f);
    line->startColor = Color(1.0f, 0.9f, 0.6f, 0.5f);
    line->endColor = Color(1.0f, 0.9f, 0.6f, 0.1f);
    SpriteRenderer* shell = Sprite("Demo/ball", {-30, 1}, {1, 1}, 0);  // off screen

    std::vector<uint32_t> first, kept, fresh;
    int fromKept = 0, framesFromKept = 0;
    engine_.Step(1.0 / 60.0);
    DrawBothWays(first, fresh, &fromKept);
    ASSERT_FALSE(first.empty());
    for (int frame = 1; frame <= 16; ++frame) {
        // Across the line, then off screen again for the last frames.
        shell->transform().SetPosition({frame < 14 ? -6.0f + frame : -30.0f, 1.0f, 0.0f});
        engine_.Step(1.0 / 60.0);
        DrawBothWays(kept, fresh, &fromKept);
        ASSERT_TRUE(kept == fresh) << "frame " << frame;
        framesFromKept += fromKept;
    }
    EXPECT_GE(framesFromKept, 8) << "places of the kept picture were drawn again";
    std::size_t differ = 0;
    for (std::size_t i = 0; i < first.size(); ++i) differ += kept[i] != first[i];
    EXPECT_EQ(differ, 0u) << "the same scene draws the same pixels";
}

TEST_F(Renderer2DTest, KeptFrameDrawsTheSamePixelsAsDrawingItAgain) {
    // A landscape behind (two half-transparent layers over an opaque one), something moving in
    // front of it.
    SpriteRenderer* sky = Sprite("Demo/crate", {0, 0}, {20, 12}, -100);
    SpriteRenderer* hills = Sprite("Demo/ball", {-2, -1}, {8, 6}, -99);
    hills->SetColor(Color(1, 1, 1, 0.6f));
    Sprite("Demo/ball", {3, 1}, {5, 5}, -98)->SetColor(Color(0.5f, 1, 0.5f, 0.5f));
    SpriteRenderer* shell = Sprite("Demo/ball", {-6, 0}, {1, 1}, 0);

    std::vector<uint32_t> kept, fresh;
    int fromKept = 0, framesFromKept = 0;
    for (int frame = 0; frame < 24; ++frame) {
        shell->transform().SetPosition({-6.0f + 0.5f * frame, 0.2f * frame, 0.0f});
        if (frame == 8) hills->transform().SetPosition({-1.5f, -1.0f, 0.0f});  // the landscape moves once
        if (frame == 14) sky->SetColor(Color(0.9f, 0.9f, 1.0f, 1.0f));         // and is tinted once
        if (frame == 18) shell->SetSortingOrder(-101);                         // something goes behind it
        engine_.Step(1.0 / 60.0);
        DrawBothWays(kept, fresh, &fromKept);
        ASSERT_FALSE(kept.empty());
        ASSERT_TRUE(kept == fresh) << "frame " << frame;
        if (fromKept > 0) ++framesFromKept;
    }
    EXPECT_GE(framesFromKept, 12) << "the unchanged landscape came from the kept picture in most frames";
}

// A picture bigger than the screen drawn at another size than its raster is scaled once into a
// kept copy. Drifting behind a moving camera by fractions of a pixel, it stands on whole pixels
// with one size, so one copy serves every frame (a size flickering by a pixel kept a copy of each
// size: megabytes apiece for a landscape layer).
TEST_F(Renderer2DTest, ADriftingBigPictureKeepsOneScaledCopy) {
    SpriteRenderer* sky = Sprite("Demo/crate", {0.0f, 0.0f}, {20.0f, 15.0f}, -100);
    std::vector<uint32_t> kept, fresh;
    int fromKept = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Camera::main()->transform().SetPosition({0.1373f * frame, 0.0f, -10.0f});
        sky->transform().SetPosition({0.85f * 0.1373f * frame, -0.0077f * frame, 0.0f});  // a parallax layer
        engine_.Step(1.0 / 60.0);
        DrawBothWays(kept, fresh, &fromKept);
        ASSERT_TRUE(kept == fresh) << "frame " << frame;
        ASSERT_EQ(RendererModule::Current()->draw()->ScaledCopies(), 1) << "frame " << frame;
    }
}

// A picture many screens wide (the fog band sliding over the view) is drawn cut to the screen:
// no copy or surface of its whole drawn size (7200 x 540 pixels here, 15 MB), the same pixels
// both ways, and it still covers the screen it reaches across.
TEST_F(Renderer2DTest, APictureManyScreensWideIsDrawnCutToTheScreen) {
    SpriteRenderer* band = Sprite("Demo/ground", {0.0f, 0.0f}, {200.0f, 15.0f}, 0);
    std::vector<uint32_t> kept, fresh;
    int fromKept = 0;
    for (int frame = 0; frame < 20; ++frame) {
        band->transform().SetPosition({-1.37f * frame, 0.0f, 0.0f});
        engine_.Step(1.0 / 60.0);
        DrawBothWays(kept, fresh, &fromKept);
        ASSERT_TRUE(kept == fresh) << "frame " << frame;
        EXPECT_EQ(RendererModule::Current()->draw()->ScaledCopies(), 0) << "frame " << frame;
    }
    band->SetEnabled(false);
    engine_.Step(1.0 / 60.0);
    std::vector<uint32_t> without;
    DrawBothWays(without, fresh, &fromKept);
    int covered = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) covered += kept[i] != without[i];
    EXPECT_GT(covered, static_cast<int>(kept.size()) * 9 / 10) << "the band covers the screen";
}

}  // namespace
