// A UI element kept within a narrow canvas's width, and back at full size on a wide one.
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/object/GameObject.h"
#include "platform/frame/Screen.h"
#include "support/TestHarness.h"
#include "platform/object/Transform.h"
#include "platform/ui/UIFitWidth.h"
#include "platform/ui/UIRect.h"
#include "platform/object/World.h"

// Shows that the scale follows the canvas on each resize, in both directions.
TEST(UIFitWidth, ScalesDownToTheCanvasWidthOnlyWhenNeededAndFollowsResizes) {
    TestHarness h;
    Screen::SetSize(1280, 720);
    World& w = h.world();
    w.BeginBuild();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("Panel", canvas);
    panel->AddComponent<UIRect>();
    auto* fit = panel->AddComponent<UIFitWidth>();
    fit->width = 1000.0f;
    fit->margin = 20.0f;
    w.EndBuild();
    h.RunFrame();
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f) << "1920 units wide: room enough";

    Screen::SetSize(720, 1280);  // the canvas is 607.5 units wide
    h.RunFrame();
    // The 20-unit margin comes off both sides: 607.5 - 2 * 20 = 567.5 units are left for a panel
    // 1000 wide, a scale of 0.5675. The canvas keeps a height of 1080 units, hence 1080 * 720 /
    // 1280 = 607.5.
    EXPECT_NEAR(panel->transform().localScale().x, (607.5f - 40.0f) / 1000.0f, 1e-4f);
    EXPECT_FLOAT_EQ(panel->transform().localScale().y, panel->transform().localScale().x);

    Screen::SetSize(2560, 1080);
    h.RunFrame();
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f) << "never scaled up";
    // The size is set through a static call, so the test puts back the one it began with.
    Screen::SetSize(1280, 720);
}
