// The frame census lists what a drawn frame showed: where each sprite and UI graphic landed on
// the screen, back to front, which were culled and which drew nothing (transparent).
#include <gtest/gtest.h>

#include "platform/object/GameObject.h"
#include "platform/render/Resources.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameCensus.h"
#include "platform/ui/Image.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "support/TestHarness.h"

namespace {

TestHarness::Options Screen640x360() {
    TestHarness::Options o;
    o.screenSize = {640, 360};
    return o;
}

class FrameCensusTest : public ::testing::Test {
protected:
    FrameCensusTest() : h(Screen640x360()) {
        // Ten world units high on 360 pixels: 36 pixels a unit, the origin at the centre.
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->SetOrthographicSize(5.0f);
    }
    SpriteRenderer* Sprite(const char* name, glm::vec2 at, int order) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(glm::vec3(at, 0.0f));
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->SetSprite(Resources::LoadSprite("Demo/crate"));
        sr->SetSize({2, 2});
        sr->SetSortingOrder(order);
        return sr;
    }
    TestHarness h;
};

TEST_F(FrameCensusTest, ListsWhatWasDrawnWhereAndInWhichOrder) {
    Sprite("Front", {0, 0}, 5);
    Sprite("Back", {-3, 1}, -5);
    Sprite("FarRight", {20, 0}, 0);
    Sprite("Clear", {2, -2}, 0)->SetColor(Color(1, 1, 1, 0));
    GameObject* canvas = GameObject::Create("CanvasTest");
    canvas->AddComponent<Canvas>()->SetSortingOrder(7);
    // 300 × 150 canvas units from (150, 150) at a third of a pixel a unit: 50..150 across,
    // 50..100 up from the bottom.
    GameObject* panel = GameObject::Create("Panel", canvas);
    panel->AddComponent<UIRect>()->Place({0, 0}, {150, 150}, {300, 150});
    panel->AddComponent<Image>();
    GameObject* label = GameObject::Create("Label", panel);
    label->AddComponent<UIRect>()->Stretch();
    label->AddComponent<Text>()->SetText("标签");
    h.RunFrame();

    const FrameCensus c = h.Census();
    ASSERT_EQ(c.width(), 640);
    ASSERT_EQ(c.height(), 360);
    std::vector<std::string> order;
    for (const CensusEntry& e : c.entries()) order.push_back(e.name);
    EXPECT_EQ(order, (std::vector<std::string>{"Back", "FarRight", "Clear", "Front", "Panel", "Label"}));

    const CensusEntry* front = c.Named("Front").at(0);
    EXPECT_TRUE(front->drawn);
    EXPECT_FALSE(front->culled);
    EXPECT_EQ(front->kind, CensusEntry::Kind::Sprite);
    EXPECT_EQ(front->sortingOrder, 5);
    EXPECT_NEAR(front->x, 320 - 36, 0.5f);
    EXPECT_NEAR(front->y, 180 - 36, 0.5f);
    EXPECT_NEAR(front->w, 72, 0.5f);
    EXPECT_NEAR(front->h, 72, 0.5f);
    EXPECT_FLOAT_EQ(front->alpha, 1.0f);
    EXPECT_TRUE(front->Inside(640, 360));

    const CensusEntry* far = c.Named("FarRight").at(0);
    EXPECT_TRUE(far->culled);
    EXPECT_FALSE(far->drawn);
    EXPECT_FALSE(far->Inside(640, 360));
    const CensusEntry* clear = c.Named("Clear").at(0);
    EXPECT_FALSE(clear->culled);
    EXPECT_FALSE(clear->drawn) << "a transparent sprite puts nothing on the screen";
    EXPECT_EQ(c.CountDrawn("Clear"), 0);

    const CensusEntry* p = c.Named("Panel").at(0);
    EXPECT_TRUE(p->ui());
    EXPECT_EQ(p->canvas, "CanvasTest");
    EXPECT_EQ(p->sortingOrder, 7);
    EXPECT_EQ(p->kind, CensusEntry::Kind::UiImage);
    EXPECT_NEAR(p->x, 50, 0.5f);
    EXPECT_NEAR(p->y, 360 - 100, 0.5f);
    EXPECT_NEAR(p->w, 100, 0.5f);
    EXPECT_NEAR(p->h, 50, 0.5f);
    const CensusEntry* l = c.Named("Label").at(0);
    EXPECT_EQ(l->kind, CensusEntry::Kind::UiText);
    EXPECT_EQ(l->text, "标签");
    EXPECT_TRUE(l->drawn);
    EXPECT_GE(l->pieces, 2) << "two glyphs";
    EXPECT_EQ(c.OnCanvas("CanvasTest").size(), 2u);
    // The label lies on the panel, drawn after it: the panel is under it, not over it.
    EXPECT_TRUE(c.DrawnOver(*l).empty());
    ASSERT_EQ(c.DrawnOver(*p).size(), 1u);
    EXPECT_EQ(c.DrawnOver(*p)[0]->name, "Label");
}

// A text's leading mark: the prefix is drawn as the picture (one piece in place of its glyphs),
// or left out without one; text() keeps it.
TEST_F(FrameCensusTest, ATextsLeadingMarkIsDrawnInPlaceOfItsPrefix) {
    GameObject* canvas = GameObject::Create("CanvasTest");
    canvas->AddComponent<Canvas>();
    auto label = [&](const char* name, float y) {
        GameObject* o = GameObject::Create(name, canvas);
        o->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, y}, {600, 100});
        Text* t = o->AddComponent<Text>();
        t->SetAlignment(TextAnchor::MiddleLeft);
        t->SetText("O 100");
        return t;
    };
    label("Plain", 200);
    Text* coin = label("Coin", 0);
    coin->SetLeadingMark("O ", Resources::LoadSprite("Demo/crate"));
    Text* bare = label("Bare", -200);
    bare->SetLeadingMark("O ", nullptr);
    Text* other = label("Other", -400);
    other->SetLeadingMark("X ", Resources::LoadSprite("Demo/crate"));
    h.RunFrame();
    const FrameCensus c = h.Census();
    const CensusEntry* plain = c.Named("Plain").at(0);
    const CensusEntry* mark = c.Named("Coin").at(0);
    const CensusEntry* none = c.Named("Bare").at(0);
    EXPECT_EQ(mark->text, "O 100");
    EXPECT_EQ(plain->pieces, 4) << "O and three digits (the space draws nothing)";
    EXPECT_EQ(mark->pieces, 4) << "the mark and three digits";
    EXPECT_EQ(none->pieces, 3) << "three digits";
    EXPECT_EQ(c.Named("Other").at(0)->pieces, 4) << "a text without the prefix is as it is";
    EXPECT_LT(none->w, plain->w);
}

}  // namespace
