// The orthographic camera's screen and world points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/Resources.h"
#include "platform/frame/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/object/Transform.h"
#include "platform/ui/UIRect.h"
#include "platform/object/World.h"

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
        {1920, 1080, {960, 540}, {11.5f, 3.5f}},  // the centre is the camera
        {1920, 1080, {0, 0}, {-4.5f, -5.5f}},     // bottom-left: 32 × 18 units in view
        {1920, 1080, {1920, 1080}, {27.5f, 12.5f}}, {1280, 720, {0, 720}, {-4.5f, 12.5f}},  // same view at another size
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

class InvisibleCounter : public Component {
public:
    int count = 0;
    void OnBecameInvisible() override { ++count; }
};

// Headless too, a renderer that leaves the view after being in it is told so, once.
TEST(Camera, RendererLeavingTheViewBecomesInvisibleOnce) {
    Screen::SetSize(1280, 720);
    Engine engine{EngineConfig{}};
    GameObject* c = GameObject::Create("Main Camera");
    c->SetTag("MainCamera");
    c->AddComponent<Camera>()->SetOrthographicSize(5.0f);  // view x ±8.9, y ±5
    GameObject* shell = GameObject::Create("Shell");
    shell->AddComponent<SpriteRenderer>()->SetSprite(Resources::LoadSprite("Demo/ball"));
    auto* counter = shell->AddComponent<InvisibleCounter>();
    shell->transform().SetPosition({20, 0, 0});  // starts out of view: nothing to report
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(counter->count, 0);
    shell->transform().SetPosition({0, 0, 0});
    engine.Step(1.0 / 60.0);
    EXPECT_TRUE(shell->GetComponent<SpriteRenderer>()->isVisible());
    shell->transform().SetPosition({0, -9, 0});
    engine.Step(1.0 / 60.0);
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(counter->count, 1);
}

std::vector<std::string>* gLeft = nullptr;
class LeaveRecorder : public Component {
public:
    void OnBecameInvisible() override { gLeft->push_back(gameObject().name()); }
};

// Renderers are told in the order they were switched on: one switched off and on again comes
// after the others, one switched off is not told at all.
TEST(Camera, RenderersAreToldInTheOrderTheyWereSwitchedOn) {
    Screen::SetSize(1280, 720);
    Engine engine{EngineConfig{}};
    GameObject* c = GameObject::Create("Main Camera");
    c->SetTag("MainCamera");
    c->AddComponent<Camera>()->SetOrthographicSize(5.0f);
    std::vector<std::string> left;
    gLeft = &left;
    std::vector<GameObject*> shells;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<SpriteRenderer>()->SetSprite(Resources::LoadSprite("Demo/ball"));
        o->AddComponent<LeaveRecorder>();
        shells.push_back(o);
    }
    engine.Step(1.0 / 60.0);
    shells[1]->SetActive(false);
    shells[3]->SetActive(false);
    shells[1]->SetActive(true);  // B now after E
    shells[2]->SetActive(false);
    shells[2]->SetActive(true);  // then C
    engine.Step(1.0 / 60.0);
    for (GameObject* o : shells) o->transform().SetPosition({0, -20, 0});
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(left, (std::vector<std::string>{"A", "E", "B", "C"}));
    gLeft = nullptr;
}

// Only objects with a listener are watched: one added to a renderer already in view is told
// when it leaves; once the listener is destroyed the object is not watched any more.
TEST(Camera, ListenersAddedOrRemovedLaterStartAndStopTheWatch) {
    Screen::SetSize(1280, 720);
    Engine engine{EngineConfig{}};
    GameObject* c = GameObject::Create("Main Camera");
    c->SetTag("MainCamera");
    c->AddComponent<Camera>()->SetOrthographicSize(5.0f);
    GameObject* shell = GameObject::Create("Shell");
    auto* sprite = shell->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Resources::LoadSprite("Demo/ball"));
    engine.Step(1.0 / 60.0);
    EXPECT_FALSE(sprite->isVisible());  // in view, but nobody listens

    auto* counter = shell->AddComponent<InvisibleCounter>();
    engine.Step(1.0 / 60.0);
    EXPECT_TRUE(sprite->isVisible());
    shell->transform().SetPosition({0, -9, 0});
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(counter->count, 1);

    shell->transform().SetPosition({0, 0, 0});
    engine.Step(1.0 / 60.0);
    engine.world().Destroy(counter);  // gone at the end of the frame
    engine.Step(1.0 / 60.0);
    engine.Step(1.0 / 60.0);
    EXPECT_FALSE(sprite->isVisible());
    shell->transform().SetPosition({0, -9, 0});  // leaving tells nobody (nothing left to call)
    engine.Step(1.0 / 60.0);
    EXPECT_FALSE(sprite->isVisible());
}

// Bounds are kept between frames; whatever they depend on moves them: the object's own or a
// parent's transform, the set size, the pivot, the picture's size.
TEST(Camera, SpriteBoundsFollowEverythingTheyDependOn) {
    Engine engine{EngineConfig{}};
    GameObject* parent = GameObject::Create("parent");
    GameObject* o = GameObject::Create("o", parent);
    auto* r = o->AddComponent<SpriteRenderer>();
    auto sprite = std::make_shared<Sprite>();
    sprite->size = {200, 100};  // 2 x 1 units
    r->SetSprite(sprite);
    glm::vec2 lo, hi;
    auto bounds = [&] {
        EXPECT_TRUE(r->WorldBounds(&lo, &hi));
        return glm::vec4(lo, hi);
    };
    EXPECT_EQ(bounds(), glm::vec4(-1, -0.5f, 1, 0.5f));
    EXPECT_EQ(bounds(), glm::vec4(-1, -0.5f, 1, 0.5f));
    parent->transform().SetPosition({10, 0, 0});
    EXPECT_EQ(bounds(), glm::vec4(9, -0.5f, 11, 0.5f));
    parent->transform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(bounds(), glm::vec4(8, -1, 12, 1));
    o->transform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(bounds(), glm::vec4(10, -1, 14, 1));
    r->SetPivot({0, 0});
    EXPECT_EQ(bounds(), glm::vec4(12, 0, 16, 2));
    r->SetSize({1, 1});
    EXPECT_EQ(bounds(), glm::vec4(12, 0, 14, 2));
    r->SetSize({0, 0});
    sprite->size = {400, 100};
    EXPECT_EQ(bounds(), glm::vec4(12, 0, 20, 2));
}

// A label's kept bounds follow its transform, text, size and anchor (headless: no layout yet, so
// the estimate of half an em per character, one em high).
TEST(Camera, LabelBoundsFollowEverythingTheyDependOn) {
    Engine engine{EngineConfig{}};
    GameObject* parent = GameObject::Create("parent");
    GameObject* o = GameObject::Create("o", parent);
    auto* t = o->AddComponent<TextMesh>();
    t->SetFontSize(10);  // 1 unit a line
    t->SetText("ab");
    glm::vec2 lo, hi;
    auto bounds = [&] {
        EXPECT_TRUE(t->WorldBounds(&lo, &hi));
        return glm::vec4(lo, hi);
    };
    EXPECT_EQ(bounds(), glm::vec4(0, -1, 1, 0));
    EXPECT_EQ(bounds(), glm::vec4(0, -1, 1, 0));
    parent->transform().SetPosition({5, 0, 0});
    EXPECT_EQ(bounds(), glm::vec4(5, -1, 6, 0));
    t->SetText("abcd");
    EXPECT_EQ(bounds(), glm::vec4(5, -1, 7, 0));
    t->SetCharacterSize(2.0f);
    EXPECT_EQ(bounds(), glm::vec4(5, -2, 9, 0));
    t->SetAnchor(TextAnchor::MiddleCenter);
    EXPECT_EQ(bounds(), glm::vec4(3, -1, 7, 1));
    parent->transform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(bounds(), glm::vec4(4, -0.5f, 6, 0.5f));
    t->SetText("");
    EXPECT_FALSE(t->WorldBounds(&lo, &hi));
}

TEST(Camera, UiElementHasAWorldPosition) {
    Screen::SetSize(1920, 1080);
    Engine engine{EngineConfig{}};
    GameObject* c = GameObject::Create("Main Camera");
    c->SetTag("MainCamera");
    c->transform().SetPosition({11.5f, 3.5f, -10});
    c->AddComponent<Camera>()->SetOrthographicSize(9.0f);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* label = GameObject::Create("Diamonds", canvas);
    // Centred 55 px below the top edge, at the right.
    label->AddComponent<UIRect>()->Place({1, 1}, {-100, -25}, {200, 60});
    engine.Step(1.0 / 60.0);
    glm::vec3 w = label->GetComponent<UIRect>()->WorldPosition();
    EXPECT_NEAR(w.x, 11.5f + (1920 - 200 - 960) / 60.0f, 1e-3f);
    EXPECT_NEAR(w.y, 3.5f + (540 - 55) / 60.0f, 1e-3f);
    Screen::SetSize(1280, 720);
}

}  // namespace
