#include "demo/DemoScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/FogEffect.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/render/LineRenderer.h"
#include "platform/frame/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/Physics2D.h"
#include "platform/frame/Random.h"
#include "platform/render/Resources.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/object/SceneManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/render/TextMesh.h"
#include "platform/frame/Time.h"
#include "platform/ui/Toggle.h"
#include "platform/render/TrailRenderer.h"
#include "platform/object/Transform.h"
#include "platform/ui/UIRect.h"

namespace {

constexpr int kLayerSolid = 8;
constexpr int kLayerBall = 9;

// Counts what enters the trigger zone and shows the count.
class DemoTriggerCounter : public Component {
public:
    TextMesh* label = nullptr;
    int entries = 0;
    void Start() override { Show(); }
    void OnTriggerEnter2D(Collider2D*) override {
        ++entries;
        Show();
    }

private:
    void Show() {
        if (label) label->SetText("进入 " + std::to_string(entries));
    }
};

// Drops a ball from a small pool every 1.2 s over the trigger zone.
class DemoDropper : public Component {
public:
    std::vector<GameObject*> balls;
    void Start() override { InvokeRepeating(&DemoDropper::Drop, 0.3, 1.2); }
    void Update() override {
        for (GameObject* b : balls) {
            if (b->activeSelf() && b->transform().position().y < -3.0f) b->SetActive(false);
        }
    }
    void Drop() {
        for (GameObject* b : balls) {
            if (b->activeSelf()) continue;
            b->transform().SetPosition({5.0f + Random::Range(-0.6f, 0.6f), 9.0f, 0.0f});
            auto* rb = b->GetComponent<Rigidbody2D>();
            rb->SetVelocity({Random::Range(0.2f, 0.9f), 0.0f});
            b->SetActive(true);
            return;
        }
    }
};

// Circles around a point, leaving a trail.
class DemoOrbiter : public Component {
public:
    glm::vec2 center{0.0f};
    float radius = 1.5f;
    void Update() override {
        float a = static_cast<float>(Time::time()) * 2.2f;
        transform().SetPosition({center.x + radius * std::cos(a), center.y + radius * std::sin(a) * 0.8f, 0.0f});
    }
};

// Casts a ray straight down against the solid layer and draws it to the hit point.
class DemoRay : public Component {
public:
    LineRenderer* line = nullptr;
    GameObject* hitMarker = nullptr;
    void LateUpdate() override {
        glm::vec2 from(transform().position());
        RaycastHit2D hit = Physics2D::Raycast(from, {0, -1}, 20.0f, Physics2D::Mask({kLayerSolid}));
        glm::vec2 to = hit ? hit.point : from + glm::vec2(0, -20);
        line->SetPositionCount(2);
        line->SetPosition(0, glm::vec3(from, 0));
        line->SetPosition(1, glm::vec3(to, 0));
        if (hitMarker) hitMarker->transform().SetPosition(glm::vec3(to, -0.1f));
    }
};

// A cooldown: the radial overlay runs from full to empty every 4 s; a bar fills and empties.
class DemoCooldown : public Component {
public:
    Image* overlay = nullptr;
    Text* label = nullptr;
    Image* bar = nullptr;
    void Update() override {
        double t = std::fmod(Time::time(), 5.0);
        float fill = t < 4.0 ? static_cast<float>(1.0 - t / 4.0) : 0.0f;
        overlay->SetFillAmount(fill);
        label->SetText(fill > 0 ? std::to_string(static_cast<int>(std::ceil(fill * 4.0))) + "s" : "可发射");
        bar->SetFillAmount(static_cast<float>(0.5 + 0.5 * std::sin(Time::time() * 0.9)));
    }
};

std::shared_ptr<Sprite> Art(const char* name) { return Resources::LoadSprite(std::string("Demo/") + name); }

GameObject* Sprite2D(const char* name, const char* art, glm::vec3 at, glm::vec2 size, int order = 0) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->SetSprite(Art(art));
    if (size.x > 0) sr->SetSize(size);
    sr->SetSortingOrder(order);
    return o;
}

GameObject* UiObject(const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    auto* r = o->AddComponent<UIRect>();
    r->Place(anchor, pos, size);
    return o;
}

Text* Label(GameObject* parent, const std::string& text, float size, Color color, TextAnchor align) {
    GameObject* o = GameObject::Create("Label", parent);
    auto* r = o->AddComponent<UIRect>();
    r->Stretch();
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(align);
    return t;
}

Button* MakeButton(GameObject* canvas, const char* name, const std::string& text, glm::vec2 pos) {
    GameObject* o = UiObject(name, canvas, {0, 1}, pos, {240, 100});
    auto* img = o->AddComponent<Image>();
    img->SetSprite(Art("button"));
    auto* b = o->AddComponent<Button>();
    Label(o, text, 46, Color(0.25f, 0.12f, 0.0f), TextAnchor::MiddleCenter);
    return b;
}

}  // namespace

void DemoScene::Register() {
    SceneManager::Register(kName, [] { Build(); });
}

void DemoScene::Build() {
    // Camera: 13 units of view height, ground near the bottom.
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition({0.0f, 5.5f, -10.0f});
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographicSize(6.5f);
    cam->SetBackgroundColor(Color(0.55f, 0.78f, 0.95f));

    // Ground: a static box whose top is at y = 0.
    GameObject* ground = Sprite2D("Ground", "ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f});
    ground->SetTag("Ground");
    ground->SetLayer(kLayerSolid);
    ground->AddComponent<BoxCollider2D>()->SetSize({40.0f, 1.0f});

    // Boxes that fall and stack (gravity scale 3, as the game's blocks).
    const glm::vec2 drops[] = {{-3.0f, 2.0f}, {-3.05f, 4.0f}, {-2.95f, 6.0f}, {-3.0f, 8.0f},
                               {-1.5f, 3.0f}, {-1.55f, 5.5f}, {0.1f, 7.0f}};
    int n = 0;
    for (glm::vec2 d : drops) {
        std::string name = "Box" + std::to_string(n++);
        GameObject* box = Sprite2D(name.c_str(), "crate", glm::vec3(d, 0.0f), {1.0f, 1.0f}, 2);
        box->SetLayer(kLayerSolid);
        box->AddComponent<Rigidbody2D>()->SetGravityScale(3.0f);
        box->AddComponent<BoxCollider2D>();
    }

    // A static red marker, for checks of the picture.
    GameObject* marker = Sprite2D("Marker", "crate", {kMarkerX, kMarkerY, 0.0f}, {1.2f, 1.2f}, 1);
    marker->GetComponent<SpriteRenderer>()->SetColor(Color(1.0f, 0.15f, 0.15f));

    // The trigger zone, drawn as an outline, with its counter.
    GameObject* zone = GameObject::Create("TriggerZone");
    zone->transform().SetPosition({5.5f, 2.5f, 0.0f});
    auto* zc = zone->AddComponent<BoxCollider2D>();
    zc->SetSize({3.0f, 2.0f});
    zc->SetIsTrigger(true);
    auto* outline = zone->AddComponent<LineRenderer>();
    outline->useWorldSpace = false;
    outline->SetPositions({{-1.5f, -1, 0}, {1.5f, -1, 0}, {1.5f, 1, 0}, {-1.5f, 1, 0}, {-1.5f, -1, 0}});
    outline->SetWidth(0.08f, 0.08f);
    outline->startColor = outline->endColor = Color(1.0f, 1.0f, 1.0f, 0.9f);
    outline->SetSortingOrder(5);
    GameObject* zoneLabel = GameObject::Create("ZoneLabel", zone);
    zoneLabel->transform().SetLocalPosition({0.0f, 1.55f, 0.0f});
    auto* zl = zoneLabel->AddComponent<TextMesh>();
    zl->SetCharacterSize(0.06f);
    zl->SetFontSize(100);
    zl->SetAnchor(TextAnchor::MiddleCenter);
    zl->SetAlignment(TextAlign::Center);
    zl->SetSortingOrder(10);
    auto* counter = zone->AddComponent<DemoTriggerCounter>();
    counter->label = zl;

    // Balls dropped through the zone.
    GameObject* dropperObj = GameObject::Create("Dropper");
    auto* dropper = dropperObj->AddComponent<DemoDropper>();
    for (int i = 0; i < 4; ++i) {
        std::string name = "Ball" + std::to_string(i);
        GameObject* ball = Sprite2D(name.c_str(), "ball", {5.0f, 9.0f, 0.0f}, {0.6f, 0.6f}, 3);
        ball->SetLayer(kLayerBall);
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        ball->SetActive(false);
        dropper->balls.push_back(ball);
    }

    // A looping particle burst.
    GameObject* fx = GameObject::Create("Burst");
    fx->transform().SetPosition({-8.5f, 0.3f, 0.0f});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->looping = true;
    ps->duration = 1.6f;
    ps->rateOverTime = 0.0f;
    ps->bursts = {{0.0f, 60}};
    ps->startLifetime = {0.8f, 1.4f};
    ps->startSpeed = {3.0f, 7.5f};
    ps->startSize = {0.35f, 0.8f};
    ps->gravityModifier = 0.5f;
    ps->shapeAngle = 30.0f;
    ps->colorOverLifetime.keys = {
        {0.0f, Color(1, 1, 0.6f, 1)}, {0.4f, Color(1, 0.6f, 0.1f, 1)}, {1.0f, Color(0.9f, 0.1f, 0.05f, 0)}};
    ps->sizeOverLifetime = {1.0f, 0.3f};
    ps->SetSortingOrder(6);

    // A ball circling with a trail.
    GameObject* orbiter = Sprite2D("Orbiter", "ball", {-8.0f, 7.0f, 0.0f}, {0.5f, 0.5f}, 8);
    auto* orbit = orbiter->AddComponent<DemoOrbiter>();
    orbit->center = {-8.0f, 7.0f};
    auto* trail = orbiter->AddComponent<TrailRenderer>();
    trail->SetTime(0.7f);
    trail->startWidth = 0.35f;
    trail->endWidth = 0.02f;
    trail->startColor = Color(0.3f, 0.95f, 1.0f, 0.9f);
    trail->endColor = Color(0.3f, 0.4f, 1.0f, 0.0f);
    trail->SetSortingOrder(7);

    // A ray cast down onto the boxes, drawn to its hit point.
    GameObject* rayObj = GameObject::Create("Ray");
    rayObj->transform().SetPosition({-3.0f, 11.0f, 0.0f});
    auto* ray = rayObj->AddComponent<DemoRay>();
    ray->line = rayObj->AddComponent<LineRenderer>();
    ray->line->SetWidth(0.06f, 0.06f);
    ray->line->startColor = Color(1.0f, 0.2f, 0.6f, 1.0f);
    ray->line->endColor = Color(1.0f, 0.9f, 0.2f, 1.0f);
    ray->line->SetSortingOrder(9);
    ray->hitMarker = Sprite2D("RayHit", "ball", {0, 0, 0}, {0.3f, 0.3f}, 10);

    // Fog over the world, switched by the toggle.
    GameObject* fogObj = GameObject::Create("Fog");
    auto* fog = fogObj->AddComponent<FogEffect>();
    fog->SetDensity(1.4f);
    fog->SetEnabled(false);

    // UI against 1920 × 1080.
    GameObject* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    GameObject* title = UiObject("Title", canvasObj, {0.5f, 1.0f}, {0, -20}, {1200, 90});
    Label(title, "引擎演示 · 物理 粒子 拖尾 界面", 56, Color(0.08f, 0.15f, 0.35f), TextAnchor::MiddleCenter);

    GameObject* scoreObj = UiObject("Score", canvasObj, {0.0f, 1.0f}, {40, -30}, {700, 70});
    Text* score = Label(scoreObj, "点击 0", 44, Color(0.1f, 0.1f, 0.1f), TextAnchor::MiddleLeft);

    Button* upgrade = MakeButton(canvasObj, "ButtonUpgrade", "升级", {40, -120});
    Button* item = MakeButton(canvasObj, "ButtonItem", "道具", {310, -120});
    auto clicks = std::make_shared<int>(0);
    Handle<Text> scoreHandle(score);
    upgrade->AddClickListener([clicks, scoreHandle] {
        ++*clicks;
        if (Text* t = scoreHandle.Get()) t->SetText("点击 " + std::to_string(*clicks));
    });
    Handle<Button> itemHandle(item);
    upgrade->AddPointerDownListener([] { Log::Debug("升级 down"); });
    upgrade->AddPointerUpListener([] { Log::Debug("升级 up"); });
    item->AddClickListener([itemHandle] {
        // One use, then it waits: shows the disabled look.
        if (Button* b = itemHandle.Get()) b->SetInteractable(false);
    });

    // The fog toggle: a box with a check mark and a label.
    GameObject* toggleObj = UiObject("ToggleFog", canvasObj, {0, 1}, {590, -125}, {90, 90});
    auto* toggleBg = toggleObj->AddComponent<Image>();
    toggleBg->SetColor(Color(1, 1, 1, 0.95f));
    auto* toggle = toggleObj->AddComponent<Toggle>();
    GameObject* check = UiObject("Check", toggleObj, {0.5f, 0.5f}, {0, 0}, {80, 80});
    check->GetComponent<UIRect>()->SetPivot({0.5f, 0.5f});
    check->AddComponent<Image>()->SetSprite(Art("check"));
    toggle->SetGraphic(check);
    toggle->SetIsOnWithoutNotify(false);
    GameObject* toggleLabel = UiObject("ToggleLabel", toggleObj, {1.0f, 0.5f}, {20, 0}, {200, 80});
    toggleLabel->GetComponent<UIRect>()->SetPivot({0.0f, 0.5f});
    Label(toggleLabel, "雾效", 44, Color(0.1f, 0.1f, 0.1f), TextAnchor::MiddleLeft);
    Handle<FogEffect> fogHandle(fog);
    toggle->AddValueChangedListener([fogHandle](bool on) {
        if (FogEffect* f = fogHandle.Get()) f->SetEnabled(on);
    });

    // The cooldown button at the bottom right: the picture, a radial overlay and its label.
    GameObject* cd = UiObject("Cooldown", canvasObj, {1.0f, 0.0f}, {-60, 60}, {150, 150});
    cd->AddComponent<Image>()->SetSprite(Art("ring"));
    GameObject* ov = UiObject("Overlay", cd, {0.5f, 0.5f}, {0, 0}, {150, 150});
    ov->GetComponent<UIRect>()->SetPivot({0.5f, 0.5f});
    auto* overlay = ov->AddComponent<Image>();
    overlay->SetColor(Color(0, 0, 0, 0.6f));
    overlay->SetFillMethod(Image::FillMethod::Radial360);
    overlay->SetRaycastTarget(false);
    GameObject* cdLabelObj = UiObject("CooldownLabel", cd, {0.5f, 1.0f}, {0, 10}, {300, 60});
    cdLabelObj->GetComponent<UIRect>()->SetPivot({0.5f, 0.0f});
    Text* cdLabel = Label(cdLabelObj, "可发射", 40, Color(0.1f, 0.1f, 0.1f), TextAnchor::MiddleCenter);

    // A vertical bar filling and emptying.
    GameObject* barBg = UiObject("Bar", canvasObj, {1.0f, 0.5f}, {-60, 0}, {60, 400});
    barBg->AddComponent<Image>()->SetColor(Color(0.1f, 0.1f, 0.15f, 0.7f));
    GameObject* barFill = UiObject("BarFill", barBg, {0.5f, 0.5f}, {0, 0}, {44, 384});
    barFill->GetComponent<UIRect>()->SetPivot({0.5f, 0.5f});
    auto* fill = barFill->AddComponent<Image>();
    fill->SetColor(Color(0.3f, 0.85f, 0.35f, 1.0f));
    fill->SetFillMethod(Image::FillMethod::Vertical);
    fill->SetFillOrigin(Image::FillOrigin::Bottom);

    GameObject* cdObj = GameObject::Create("CooldownDriver");
    auto* driver = cdObj->AddComponent<DemoCooldown>();
    driver->overlay = overlay;
    driver->label = cdLabel;
    driver->bar = fill;
}
