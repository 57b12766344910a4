// Where one element stands (its screen centre) is worked out by laying out only the way down to
// it; that must be exactly what laying out the whole canvas gives, through scaled and turned
// parents, a plain object in between and stretched anchors, and must leave alone what the whole
// layout leaves alone.
#include <gtest/gtest.h>

#include "platform/frame/Screen.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "support/TestHarness.h"

namespace {

void ExpectSameRect(const UIRect& a, const glm::vec2 corners[4]) {
    glm::vec2 c[4];
    a.ScreenCorners(c);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c[i].x, corners[i].x) << "corner " << i;
        EXPECT_EQ(c[i].y, corners[i].y) << "corner " << i;
    }
}

TEST(CanvasLayout, OneElementsPlaceIsTheWholeLayoutsPlace) {
    TestHarness h;
    Screen::SetSize(1280, 720);
    World& w = h.world();
    w.BeginBuild();
    GameObject* canvasObject = GameObject::Create("Canvas");
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    GameObject* bar = GameObject::Create("Bar", canvasObject);
    auto* barRect = bar->AddComponent<UIRect>();
    barRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});  // stretched along the top
    barRect->SetPivot({0.5f, 1.0f});
    barRect->SetSizeDelta({-40.0f, 110.0f});
    bar->transform().SetLocalScale(glm::vec3(0.8f, 1.1f, 1.0f));
    GameObject* group = GameObject::Create("Group", bar);  // no rectangle of its own
    GameObject* label = GameObject::Create("Label", group);
    auto* labelRect = label->AddComponent<UIRect>();
    labelRect->SetAnchor({0.25f, 0.5f});
    labelRect->SetSizeDelta({200.0f, 60.0f});
    labelRect->SetAnchoredPosition({30.0f, -12.0f});
    label->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 15.0f));
    GameObject* hidden = GameObject::Create("Hidden", bar);
    auto* hiddenRect = hidden->AddComponent<UIRect>();
    hiddenRect->SetSizeDelta({50.0f, 50.0f});
    w.EndBuild();
    h.RunFrame();

    struct Change {
        const char* what;
        void (*apply)(GameObject& bar, GameObject& label);
    };
    const Change changes[] = {
        {"the screen", [](GameObject&, GameObject&) { Screen::SetSize(900, 1400); }},
        {"a parent's scale", [](GameObject& b, GameObject&) { b.transform().SetLocalScale(glm::vec3(1.3f)); }},
        {"the element's place",
         [](GameObject&, GameObject& l) { l.GetComponent<UIRect>()->SetAnchoredPosition({-70.0f, 25.0f}); }},
        {"the element's turn",
         [](GameObject&, GameObject& l) { l.transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, -40.0f)); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        h.RunFrame();  // a new frame: nothing laid out yet in it
        c.apply(*bar, *label);
        const glm::vec2 centre = labelRect->ScreenCenter();
        glm::vec2 path[4], barPath[4];
        labelRect->ScreenCorners(path);
        barRect->ScreenCorners(barPath);
        canvas->EnsureLayout(true);
        EXPECT_EQ(labelRect->ScreenCenter(), centre);
        ExpectSameRect(*labelRect, path);
        ExpectSameRect(*barRect, barPath);
    }

    // Under a switched-off parent the whole layout keeps the last place; so does the path.
    canvas->EnsureLayout(true);
    glm::vec2 before[4];
    hiddenRect->ScreenCorners(before);
    bar->SetActive(false);
    h.RunFrame();
    Screen::SetSize(1280, 720);
    hiddenRect->ScreenCenter();
    ExpectSameRect(*hiddenRect, before);
    canvas->EnsureLayout(true);
    ExpectSameRect(*hiddenRect, before);
    Screen::SetSize(1280, 720);
}

}  // namespace
