// The orthographic camera's screen and world points.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

namespace {

TEST(Camera, ScreenAndWorldPointsAtDepthZero) {
    Engine engine{EngineConfig{}};
    GameObject* o = GameObject::Create("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition({11.5f, 3.5f, -10.0f});
    auto* cam = o->AddComponent<Camera>();
    cam->SetOrthographicSize(9.0f);
    engine.Step(1.0 / 60.0);
    ASSERT_EQ(Camera::main(), cam);

    struct Case {
        int w, h;
        glm::vec2 screen;
        glm::vec2 world;
    };
    const Case cases[] = {
        {1920, 1080, {960, 540}, {11.5f, 3.5f}},    // the centre is the camera
        {1920, 1080, {0, 0}, {-4.5f, -5.5f}},       // bottom-left: 32 × 18 units in view
        {1920, 1080, {1920, 1080}, {27.5f, 12.5f}},
        {1280, 720, {0, 720}, {-4.5f, 12.5f}},      // same view at another size
        {1080, 1920, {540, 1920}, {11.5f, 12.5f}},  // portrait: height still 18 units
    };
    for (const auto& c : cases) {
        Screen::SetSize(c.w, c.h);
        glm::vec3 w = cam->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-3f);
        EXPECT_NEAR(w.y, c.world.y, 1e-3f);
        EXPECT_EQ(w.z, 0.0f);
        glm::vec2 back = cam->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    }
    Screen::SetSize(1280, 720);
    EXPECT_NEAR(cam->PixelsPerUnit(), 40.0f, 1e-4f);
}

}  // namespace
