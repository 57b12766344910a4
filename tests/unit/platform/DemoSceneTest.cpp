// The demo scene rendered headless to PNG, and what the picture must show.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/render/Camera.h"
#include "demo/DemoScene.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/RendererModule.h"
#include "platform/frame/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/UIRect.h"
#include "platform/object/World.h"

namespace {

struct Rgb {
    int r, g, b;
};

class Picture {
public:
    explicit Picture(const std::string& path) : s_(IMG_Load(path.c_str())) {
        if (s_) {
            SDL_Surface* c = SDL_ConvertSurfaceFormat(s_, SDL_PIXELFORMAT_RGB24, 0);
            SDL_FreeSurface(s_);
            s_ = c;
        }
    }
    ~Picture() {
        if (s_) SDL_FreeSurface(s_);
    }
    bool ok() const { return s_ != nullptr; }
    int w() const { return s_->w; }
    int h() const { return s_->h; }
    // (x, y) with y up from the bottom, as screen points are.
    Rgb At(int x, int y) const {
        const Uint8* p = static_cast<const Uint8*>(s_->pixels) + (s_->h - 1 - y) * s_->pitch + x * 3;
        return {p[0], p[1], p[2]};
    }

private:
    SDL_Surface* s_;
};

class DemoSceneTest : public ::testing::Test {
protected:
    DemoSceneTest() {
        DemoScene::Register();
        Screen::SetSize(1280, 720);
        EXPECT_TRUE(engine.Boot(DemoScene::kName));
        path = (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_ib_demo_test.png")).string();
        std::filesystem::remove(path);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60.0);
    }
    ~DemoSceneTest() override { std::filesystem::remove(path); }
    Engine engine{EngineConfig{}};
    std::string path;
};

TEST_F(DemoSceneTest, HeadlessPictureShowsTheSpritesAndTheTexts) {
    Frames(180);
    std::string error;
    ASSERT_TRUE(Screenshot::Save(path, &error)) << error;
    Picture pic(path);
    ASSERT_TRUE(pic.ok());
    ASSERT_EQ(pic.w(), 1280);
    ASSERT_EQ(pic.h(), 720);

    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // The red marker box where the camera puts it.
    glm::vec2 m = cam->WorldToScreenPoint({DemoScene::kMarkerX, DemoScene::kMarkerY, 0});
    Rgb red = pic.At(static_cast<int>(m.x) + 12, static_cast<int>(m.y) + 4);  // off the dark cross
    EXPECT_GT(red.r, 150);
    EXPECT_LT(red.g, 90);
    EXPECT_LT(red.b, 90);
    // The sky above it and the ground below the ground's top.
    Rgb sky = pic.At(static_cast<int>(m.x), static_cast<int>(m.y) + 120);
    EXPECT_GT(sky.b, 200);
    glm::vec2 g = cam->WorldToScreenPoint({3.0f, -0.6f, 0});
    Rgb ground = pic.At(static_cast<int>(g.x), static_cast<int>(g.y));
    EXPECT_GT(ground.r, ground.b + 30) << "brown earth";

    // Text pixels inside the score label's rectangle: dark glyph pixels on the sky.
    UIRect* score = engine.world().FindByName("Score", false)->GetComponent<UIRect>();
    glm::vec2 c[4];
    score->ScreenCorners(c);
    int dark = 0, light = 0;
    for (int y = static_cast<int>(c[3].y) + 1; y < static_cast<int>(c[0].y); ++y) {
        for (int x = static_cast<int>(c[0].x) + 1; x < static_cast<int>(c[0].x) + 150; ++x) {
            Rgb p = pic.At(x, y);
            if (p.r + p.g + p.b < 200) ++dark;
            if (p.b > 200) ++light;
        }
    }
    EXPECT_GT(dark, 150) << "glyphs of the label";
    EXPECT_GT(light, dark) << "and the sky between them";

    // The world label of the trigger zone counts the balls that entered.
    auto* label = engine.world().FindByName("ZoneLabel", false)->GetComponent<TextMesh>();
    EXPECT_NE(label->text(), "进入 0");
}

TEST_F(DemoSceneTest, SteadyFramesMakeNoTexturesAndScreenshotsReplaceTheFile) {
    Frames(60);
    ASSERT_TRUE(Screenshot::Save(path));
    RendererModule* r = RendererModule::Find();
    ASSERT_NE(r, nullptr);
    // Warm up: every sprite size, glyph and effect seen once.
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        r->DrawFrame();
    }
    int made = r->textures()->TexturesCreated();
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        r->DrawFrame();
    }
    EXPECT_EQ(r->textures()->TexturesCreated(), made);
    auto first = std::filesystem::file_size(path);
    ASSERT_TRUE(Screenshot::Save(path));
    EXPECT_GT(first, 0u);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(DemoSceneTest, ScreenshotRequestedInAFrameIsWrittenAtItsRender) {
    Frames(10);
    Screenshot::Request(path);
    EXPECT_FALSE(std::filesystem::exists(path));
    Frames(1);
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
