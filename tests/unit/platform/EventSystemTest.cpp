// The UI's side of touches: what is over the UI, presses, clicks and toggles.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/frame/Screen.h"
#include "support/TestHarness.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIRect.h"

namespace {

class EventSystemTest : public ::testing::Test {
protected:
    EventSystemTest() {
        Screen::SetSize(1280, 720);  // canvas scale 2/3
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        // A 300 × 150 button whose bottom-left corner is at (150, 150) canvas units:
        // screen pixels 100..300 across, 100..200 up.
        GameObject* b = GameObject::Create("Button", canvas);
        b->AddComponent<UIRect>()->Place({0, 0}, {150, 150}, {300, 150});
        b->AddComponent<Image>();
        button = b->AddComponent<Button>();
        button->AddClickListener([this] { ++clicks; });
        button->AddPointerDownListener([this] { ++downs; });
        button->AddPointerUpListener([this] { ++ups; });
        button->AddPointerClickListener([this] { ++pointerClicks; });
        // A label that does not take touches, at the top right.
        GameObject* l = GameObject::Create("Label", canvas);
        l->AddComponent<UIRect>()->Place({1, 1}, {0, 0}, {300, 150});
        l->AddComponent<Text>()->SetText("标签");
        h.RunFrame();
    }

    TestHarness h;
    GameObject* canvas;
    Button* button;
    int clicks = 0, downs = 0, ups = 0, pointerClicks = 0;
};

TEST_F(EventSystemTest, TouchOverUiByFingerId) {
    h.TouchDown(0, {200, 150});   // on the button
    h.TouchDown(1, {640, 360});   // in the world
    h.TouchDown(2, {1200, 680});  // on the label, which takes no touches
    h.RunFrame();
    EventSystem* es = EventSystem::current();
    ASSERT_NE(es, nullptr);
    EXPECT_TRUE(es->IsPointerOverGameObject(0));
    EXPECT_FALSE(es->IsPointerOverGameObject(1));
    EXPECT_FALSE(es->IsPointerOverGameObject(2));
    EXPECT_FALSE(es->IsPointerOverGameObject(5));  // no such finger this frame

    // The edge of the button counts; a pixel outside does not.
    EXPECT_NE(es->RaycastAt({100, 100}), nullptr);
    EXPECT_EQ(es->RaycastAt({99, 150}), nullptr);
    // Switched off, it no longer catches touches.
    button->gameObject().SetActive(false);
    h.RunFrame();
    EXPECT_FALSE(es->IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, PressAndReleaseOnTheButtonClicks) {
    h.TouchDown(0, {150, 150});
    h.RunFrame();
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(button->pressed());
    h.TouchUp(0);
    h.RunFrame();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pointerClicks, 1);

    // Released elsewhere: pointer up, no click.
    h.TouchDown(0, {150, 150});
    h.RunFrame();
    h.TouchMove(0, {600, 600});
    h.RunFrame();
    h.TouchUp(0);
    h.RunFrame();
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DisabledButtonReportsPointerEventsButDoesNotAct) {
    button->SetInteractable(false);
    h.Tap(0, {150, 150});
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(pointerClicks, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, ToggleFlipsAndShowsItsMark) {
    GameObject* t = GameObject::Create("Toggle", canvas);
    t->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, 0}, {90, 90});
    t->AddComponent<Image>();
    auto* toggle = t->AddComponent<Toggle>();
    GameObject* mark = GameObject::Create("Mark", t);
    mark->AddComponent<UIRect>()->Stretch();
    toggle->SetGraphic(mark);
    std::vector<bool> heard;
    toggle->AddValueChangedListener([&](bool on) { heard.push_back(on); });
    EXPECT_FALSE(mark->activeSelf());

    h.Tap(0, {640, 360});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->activeSelf());
    h.Tap(0, {640, 360});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_TRUE(mark->activeSelf());
}

TEST_F(EventSystemTest, CanvasScalesWithTheWindowHeight) {
    Canvas* c = canvas->GetComponent<Canvas>();
    struct Case {
        int w, h;
        float scale, width;
    };
    for (Case k : {Case{1920, 1080, 1.0f, 1920}, Case{1280, 720, 2.0f / 3.0f, 1920},
                   Case{1024, 768, 768 / 1080.0f, 1440}, Case{2400, 1080, 1.0f, 2400}}) {
        Screen::SetSize(k.w, k.h);
        EXPECT_NEAR(c->scaleFactor(), k.scale, 1e-4f);
        EXPECT_NEAR(c->size().x, k.width, 0.5f);
        EXPECT_NEAR(c->size().y, 1080.0f, 0.5f);
        // The button stays at its corner, in canvas units.
        c->EnsureLayout(true);
        glm::vec2 center = button->GetComponent<UIRect>()->ScreenCenter();
        EXPECT_NEAR(center.x, 300 * k.scale, 0.5f);
        EXPECT_NEAR(center.y, 225 * k.scale, 0.5f);
    }
    Screen::SetSize(1280, 720);
}

}  // namespace
