#include "scenes/ItemsContent.h"

#include <string>

#include "flow/GameController.h"
#include "grid/FireDropPooler.h"
#include "grid/FirePooler.h"
#include "grid/ObjectPooler.h"
#include "grid/ParticleObjectPooler.h"
#include "grid/PoolerManager.h"
#include "items/AirStrikeProjectile.h"
#include "items/ButtonItem.h"
#include "items/CanvasItem.h"
#include "items/FireDropProjectile.h"
#include "items/FireFlyProjectile.h"
#include "items/Item5Projectile.h"
#include "items/Item6Projectile.h"
#include "items/Item7Projectile.h"
#include "items/Item8Projectile.h"
#include "items/ItemBarLayout.h"
#include "items/ItemFlight.h"
#include "items/LaserBeamLook.h"
#include "items/LauncherMount.h"
#include "items/MissileLauncher.h"
#include "items/Napalm.h"
#include "items/ParabolProjectile.h"
#include "items/SpliterChainProjectile.h"
#include "platform/object/GameObject.h"
#include "platform/object/Template.h"
#include "platform/object/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFitWidth.h"
#include "platform/ui/UIRect.h"
#include "presentation/CanvasUnlock.h"
#include "presentation/ParticleUpgradeLevelManager.h"
#include "scenes/ContentParts.h"
#include "scenes/MainGameRefs.h"
#include "ui/TopBarLayout.h"
#include "weapons/BallisticMotion.h"

using namespace ContentParts;
using namespace ItemsLayout;
using MainGameLayout::kItemLayer;

namespace {

constexpr const char* kItem1 = "Prefabs/Items/Item1";
constexpr const char* kItem2 = "Prefabs/Items/Item2";
constexpr const char* kItem2Small = "Prefabs/Items/Item2Small";
constexpr const char* kItem3 = "Prefabs/Items/Item3";
constexpr const char* kItem4 = "Prefabs/Items/Item4";
constexpr const char* kItem5 = "Prefabs/Items/Item5";
constexpr const char* kItem6 = "Prefabs/Items/Item6";
constexpr const char* kItem7 = "Prefabs/Items/Item7";
constexpr const char* kItem8 = "Prefabs/Items/Item8";
constexpr const char* kFire = "Prefabs/Items/Fire";
constexpr const char* kFireDrop = "Prefabs/Items/FireDrop";
constexpr const char* kCanvasUnlock = "Prefabs/UI/CanvasUnlock";

// The item projectiles' pools, found through the pool manager, with the copies each makes at the start: what
// one use of each item needs, and a second use of the quick ones in flight at the same time
// (pools grow by one when they run short).
struct ItemPool {
    PoolRef<ObjectPooler> PoolerManager::*slot;  // its name is the pool's object name
    const char* tpl;
    int copies;
};
constexpr ItemPool kItemPools[] = {
    {&PoolerManager::item1Pooler, kItem1, 4},           {&PoolerManager::item2Pooler, kItem2, 4},
    {&PoolerManager::item2SmallPooler, kItem2Small, 8}, {&PoolerManager::item3Pooler, kItem3, 10},
    {&PoolerManager::item4Pooler, kItem4, 14},          {&PoolerManager::item5Pooler, kItem5, 12},
    {&PoolerManager::item6Pooler, kItem6, 2},           {&PoolerManager::item7Pooler, kItem7, 1},
    {&PoolerManager::item8Pooler, kItem8, 1},
};
// Likewise for the napalm's thrown fires and the burning patches they leave.
constexpr int kFireCopies = 8;
constexpr int kFireDropCopies = 12;

// --- Projectiles ---------------------------------------------------------------------------------

struct ProjectileLook {
    const char* sprite;
    float radius;      // trigger circle; 0: none (the item-2 carrier touches nothing)
    Color trail;       // trail colour at the head
    float trailWidth;  // world units at the head; 0: no trail
    float trailTime;   // seconds
    float gravityScale;
};

// The pieces every flying item projectile shares: the art along +x, a trail, a dynamic body
// under the world's gravity (the launcher sets the launch velocity), a trigger and the flight
// helper that points it along its path and retires it when it leaves the battlefield.
void BuildFlying(GameObject& root, const ProjectileLook& look, bool faceVelocity = true) {
    root.SetLayer(kItemLayer);
    AddSprite(root, look.sprite, kProjectileOrder);
    if (look.trailWidth > 0.0f) {
        auto* trail = root.AddComponent<TrailRenderer>();
        trail->SetTime(look.trailTime);
        trail->startWidth = look.trailWidth;
        trail->endWidth = 0.0f;
        trail->startColor = look.trail;
        trail->endColor = look.trail.WithAlpha(0.0f);
        trail->minVertexDistance = 0.05f;
        trail->SetSortingOrder(kProjectileOrder - 1);
    }
    auto* body = root.AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Dynamic);
    body->SetGravityScale(look.gravityScale);
    if (look.radius > 0.0f) {
        auto* collider = root.AddComponent<CircleCollider2D>();
        collider->SetRadius(look.radius);
        collider->SetIsTrigger(true);
    }
    root.AddComponent<ItemFlight>()->faceVelocity = faceVelocity;
}

template <class P>
void BuildSplash(GameObject& root, const ProjectileLook& look, bool faceVelocity = true) {
    BuildFlying(root, look, faceVelocity);
    root.AddComponent<P>();
}

// The rocket of item 5 draws its smoke trail as particles, which live on after it bursts.
void BuildRocket(GameObject& root) {
    BuildSplash<Item5Projectile>(root, {"Textures/Items/Item5/rocket", 0.14f, Color(), 0.0f, 0.0f, 0.0f});
    auto* smoke = root.AddComponent<ParticleSystem>();
    smoke->sprite = Resources::LoadSprite("Textures/Effects/smoke");
    smoke->looping = true;
    smoke->playOnAwake = true;
    smoke->duration = 1.0f;
    smoke->rateOverTime = 45.0f;
    smoke->shape = ParticleSystem::Shape::Point;
    smoke->startLifetime = {0.35f, 0.6f};
    smoke->startSpeed = {0.1f, 0.4f};
    smoke->startSize = {0.18f, 0.3f};
    smoke->sizeOverLifetime = {1.0f, 2.6f};
    smoke->startColor = Color(0.92f, 0.95f, 0.95f, 0.8f);
    smoke->colorOverLifetime.keys = {{0.0f, Color(1.0f, 0.85f, 0.5f, 0.9f)},
                                     {0.25f, Color(0.9f, 0.92f, 0.92f, 0.7f)},
                                     {1.0f, Color(0.75f, 0.78f, 0.8f, 0.0f)}};
    smoke->SetSortingOrder(kProjectileOrder - 1);
}

// The heavy shells turn along their arc through their ballistic motion.
template <class P>
void BuildHeavyShell(GameObject& root, const Color& tint) {
    BuildSplash<P>(root, {"Textures/Items/Item6/heavy_shell", 0.26f, Color(0.85f, 0.7f, 1.0f, 0.8f), 0.3f, 0.25f, 1.0f},
                   false);
    root.GetComponent<SpriteRenderer>()->SetColor(tint);
    root.AddComponent<BallisticMotion>();
}

// A looping glow of soft particles (the beam's nozzle and its end).
ParticleSystem* AddGlow(GameObject& o, const Color& color, float size, float rate, int order) {
    auto* ps = o.AddComponent<ParticleSystem>();
    ps->sprite = Resources::LoadSprite("Textures/Effects/particle_soft");
    ps->looping = true;
    ps->playOnAwake = true;
    ps->duration = 1.0f;
    ps->rateOverTime = rate;
    ps->shape = ParticleSystem::Shape::Circle;
    ps->shapeRadius = 0.1f;
    ps->startLifetime = {0.15f, 0.3f};
    ps->startSpeed = {0.5f, 2.0f};
    ps->startSize = {size * 0.5f, size};
    ps->sizeOverLifetime = {1.0f, 0.2f};
    ps->startColor = color;
    ps->colorOverLifetime.keys = {{0.0f, Color::White()}, {1.0f, color.WithAlpha(0.0f)}};
    ps->SetSortingOrder(order);
    return ps;
}

// Item 7: the emitter, its nozzle glow (first child), the glow where the beam ends (second
// child) and the beam strip between them.
void BuildBeamEmitter(GameObject& root) {
    root.SetLayer(kItemLayer);
    AddSprite(root, "Textures/Items/Item7/emitter", kBeamOrder + 1);
    auto* emitter = root.AddComponent<Item7Projectile>();
    emitter->whatToHit = Physics2D::Mask({0});  // blocks and the ground

    const Color magenta(1.0f, 0.35f, 0.9f, 1.0f);
    GameObject* start = Child(&root, "ParticleStart", glm::vec3(0.0f, -0.38f, -0.1f));
    AddGlow(*start, magenta, 0.35f, 40.0f, kBeamOrder + 2);

    GameObject* hit = Child(&root, "ParticleHit");
    AddSprite(*hit, "Textures/Items/Item7/beam_hit", kBeamOrder + 1);
    ParticleSystem* sparks = AddGlow(*hit, magenta, 0.3f, 60.0f, kBeamOrder + 2);
    sparks->startSpeed = {2.0f, 5.0f};
    sparks->gravityModifier = 0.5f;
    sparks->shapeRadius = 0.3f;

    GameObject* strip = Child(&root, "Beam");
    SpriteRenderer* beam = AddSprite(*strip, "Textures/Items/Item7/beam", kBeamOrder);
    beam->SetSize(glm::vec2(0.48f, 0.0f));
    strip->SetActive(false);
    auto* look = root.AddComponent<LaserBeamLook>();
    look->emitter = emitter;
    look->beam = beam;
}

// A napalm fire: a blob trailing flames, thrown in an arc; it leaves a burning patch where it
// meets the ground.
void BuildFire(GameObject& root) {
    BuildFlying(root, {"Textures/Items/Item4/fire", 0.2f, Color(), 0.0f, 0.0f, 1.0f}, false);
    root.AddComponent<FireFlyProjectile>();
    ParticleSystem* flames = AddGlow(root, Color(1.0f, 0.55f, 0.1f, 1.0f), 0.35f, 30.0f, kProjectileOrder - 1);
    flames->startLifetime = {0.2f, 0.4f};
    flames->startSpeed = {0.2f, 0.8f};
}

// A burning patch on the ground: flames for three seconds, then it is free in its pool again.
// Its trigger covers the patch; blocks that touch it start to burn.
void BuildFireDrop(GameObject& root) {
    root.SetLayer(kItemLayer);
    auto* body = root.AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Dynamic);  // meets the static ground as well as the blocks
    body->SetGravityScale(0.0f);
    auto* box = root.AddComponent<BoxCollider2D>();
    box->SetSize({1.4f, 0.8f});
    box->SetOffset({0.0f, 0.3f});
    box->SetIsTrigger(true);
    root.AddComponent<FireDropProjectile>();

    ParticleSystem* flames = AddOneShot(root, 3.0f, kEffectOrder - 1);
    flames->sprite = Resources::LoadSprite("Textures/Effects/particle_soft");
    flames->rateOverTime = 28.0f;
    flames->shape = ParticleSystem::Shape::Circle;
    flames->shapeRadius = 0.6f;
    flames->startLifetime = {0.4f, 0.7f};
    flames->startSpeed = {0.2f, 0.6f};
    flames->startSize = {0.35f, 0.6f};
    flames->gravityModifier = -0.25f;
    flames->sizeOverLifetime = {1.0f, 0.3f};
    flames->startColor = Color(1.0f, 0.7f, 0.2f, 1.0f);
    flames->colorOverLifetime.keys = {{0.0f, Color(1.0f, 0.9f, 0.5f, 1.0f)},
                                      {0.5f, Color(1.0f, 0.45f, 0.1f, 0.9f)},
                                      {1.0f, Color(0.6f, 0.1f, 0.05f, 0.0f)}};
    EndWhenFinished(root);
}

// --- Item effects --------------------------------------------------------------------------------

struct BlastLook {
    const char* name;
    Color core;  // tint of the fireball
    float size;  // world units of the fireball at its widest
    int sparks;
    Color spark;
    float sparkSpeed;
    bool shockwave;
    int smoke;  // puffs left behind
};

const BlastLook kBlasts[] = {
    {"item1_particle", {1.0f, 0.75f, 0.55f, 1.0f}, 1.8f, 10, {1.0f, 0.55f, 0.3f, 1.0f}, 5.0f, false, 3},
    {"item2_particle", {1.0f, 0.8f, 0.45f, 1.0f}, 1.4f, 8, {1.0f, 0.7f, 0.25f, 1.0f}, 4.5f, false, 2},
    {"item2_particle_split", {1.0f, 0.95f, 0.7f, 1.0f}, 0.7f, 8, {1.0f, 0.85f, 0.4f, 1.0f}, 4.0f, false, 0},
    {"item3_particle", {0.85f, 0.85f, 1.0f, 1.0f}, 3.2f, 16, {0.8f, 0.85f, 1.0f, 1.0f}, 7.0f, true, 5},
    {"item4_particle", {1.0f, 0.6f, 0.25f, 1.0f}, 3.0f, 18, {1.0f, 0.5f, 0.1f, 1.0f}, 6.0f, false, 4},
    {"item5_particle", {0.75f, 1.0f, 0.95f, 1.0f}, 2.6f, 12, {0.5f, 1.0f, 0.9f, 1.0f}, 6.0f, true, 3},
    {"item6_particle", {0.9f, 0.75f, 1.0f, 1.0f}, 6.0f, 28, {0.85f, 0.6f, 1.0f, 1.0f}, 10.0f, true, 8},
    {"item8_particle", {0.7f, 0.85f, 1.0f, 1.0f}, 6.0f, 28, {0.5f, 0.7f, 1.0f, 1.0f}, 10.0f, true, 8},
};

// An item explosion: a swelling fireball, sparks, an optional shock ring and smoke puffs, one
// burst each; it switches itself off when the last particle is gone.
void BuildBlast(GameObject& root, const BlastLook& look) {
    ParticleSystem* core = AddOneShot(root, 0.5f, kEffectOrder);
    core->sprite = Resources::LoadSprite("Textures/Effects/explosion");
    core->bursts = {{0.0f, 1}};
    core->startLifetime = {0.45f, 0.45f};
    core->startSize = {look.size, look.size};
    core->sizeOverLifetime = {0.45f, 1.0f};
    core->startColor = look.core;
    core->colorOverLifetime.keys = {
        {0.0f, Color::White()}, {0.6f, Color::White().WithAlpha(0.85f)}, {1.0f, Color::White().WithAlpha(0.0f)}};

    GameObject* sparksObj = Child(&root, "Sparks");
    ParticleSystem* sparks = AddOneShot(*sparksObj, 0.5f, kEffectOrder + 1);
    sparks->sprite = Resources::LoadSprite("Textures/Effects/spark");
    sparks->bursts = {{0.0f, look.sparks}};
    sparks->shape = ParticleSystem::Shape::Circle;
    sparks->shapeRadius = 0.1f;
    sparks->startSpeed = {look.sparkSpeed * 0.4f, look.sparkSpeed};
    sparks->startLifetime = {0.25f, 0.5f};
    sparks->startSize = {0.2f, 0.4f};
    sparks->gravityModifier = 0.8f;
    sparks->startColor = look.spark;
    sparks->colorOverLifetime.keys = {{0.0f, Color::White()}, {1.0f, look.spark.WithAlpha(0.0f)}};
    sparks->sizeOverLifetime = {1.0f, 0.3f};

    if (look.shockwave) {
        GameObject* ringObj = Child(&root, "Shockwave");
        ParticleSystem* ring = AddOneShot(*ringObj, 0.4f, kEffectOrder - 1);
        ring->sprite = Resources::LoadSprite("Textures/Effects/ring");
        ring->bursts = {{0.0f, 1}};
        ring->startLifetime = {0.35f, 0.35f};
        ring->startSize = {look.size * 1.3f, look.size * 1.3f};
        ring->sizeOverLifetime = {0.3f, 1.0f};
        ring->colorOverLifetime.keys = {{0.0f, look.core.WithAlpha(0.9f)}, {1.0f, look.core.WithAlpha(0.0f)}};
    }
    if (look.smoke > 0) {
        GameObject* smokeObj = Child(&root, "Smoke");
        ParticleSystem* smoke = AddOneShot(*smokeObj, 0.5f, kEffectOrder - 2);
        smoke->sprite = Resources::LoadSprite("Textures/Effects/smoke");
        smoke->bursts = {{0.05f, look.smoke}};
        smoke->shape = ParticleSystem::Shape::Circle;
        smoke->shapeRadius = look.size * 0.2f;
        smoke->startSpeed = {0.3f, 1.0f};
        smoke->startLifetime = {0.7f, 1.1f};
        smoke->startSize = {look.size * 0.3f, look.size * 0.5f};
        smoke->gravityModifier = -0.1f;
        smoke->sizeOverLifetime = {0.8f, 1.6f};
        smoke->colorOverLifetime.keys = {{0.0f, Color(0.45f, 0.42f, 0.45f, 0.8f)},
                                         {1.0f, Color(0.6f, 0.6f, 0.62f, 0.0f)}};
    }
    EndWhenFinished(root);
}

// --- The unlock panel ----------------------------------------------------------------------------

// Full screen over the play field: a dim overlay, a sunburst behind the item's icon, the
// congratulation above it and the message below. The icon (on the moving node) grows from
// nothing; the texts start invisible and fade in.
void BuildCanvasUnlock(GameObject& root) {
    root.AddComponent<UIRect>()->Stretch();
    auto* panel = root.AddComponent<CanvasUnlock>();

    Image* overlay = AddImage(&root, "ImgOverlay");
    overlay->rect()->Stretch();
    overlay->SetColor(Color(0.04f, 0.06f, 0.16f, 0.72f));
    panel->imgOverlay = overlay;

    Image* rays = AddImage(&root, "Particle", "Textures/UI/Panels/rays");
    PlaceAt(&rays->gameObject(), {0.5f, 0.5f}, {0.0f, 20.0f}, {760.0f, 760.0f});
    rays->SetColor(Color(1.0f, 0.95f, 0.7f, 0.85f));
    panel->particle = &rays->gameObject();

    Text* congrat = AddText(&root, "TxtCongrat", 84.0f, TextAnchor::MiddleCenter, Color(1.0f, 0.84f, 0.25f, 0.0f));
    PlaceAt(&congrat->gameObject(), {0.5f, 0.5f}, {0.0f, 300.0f}, {1200.0f, 120.0f});
    congrat->SetText("恭喜！");
    panel->txtCongrat = congrat;

    Text* message = AddText(&root, "TxtMsg", 52.0f, TextAnchor::MiddleCenter, Color(1.0f, 1.0f, 1.0f, 0.0f));
    PlaceAt(&message->gameObject(), {0.5f, 0.5f}, {0.0f, -185.0f}, {1200.0f, 90.0f});
    message->SetText("解锁新道具");
    panel->txtMsg = message;

    Text* item = AddText(&root, "TxtItem", 38.0f, TextAnchor::MiddleCenter, Color(1.0f, 1.0f, 1.0f, 0.0f));
    PlaceAt(&item->gameObject(), {0.5f, 0.5f}, {0.0f, -262.0f}, {1400.0f, 70.0f});
    panel->txtItem = item;
    // The longest of each line ("Congratulations!", the English item line) fits a narrow canvas.
    congrat->gameObject().AddComponent<UIFitWidth>()->width = 800.0f;
    message->gameObject().AddComponent<UIFitWidth>()->width = 800.0f;
    item->gameObject().AddComponent<UIFitWidth>()->width = 1300.0f;

    GameObject* movePoint = GameObject::Create("MovePoint", &root);
    PlaceAt(movePoint, {0.5f, 0.5f}, {0.0f, 20.0f}, {10.0f, 10.0f});
    panel->movePoint = movePoint;
    Image* icon = AddImage(movePoint, "ImgWeapon");
    PlaceAt(&icon->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 240.0f});
    icon->transform().SetLocalScale(glm::vec3(0.0f));
    panel->imgWeapon = icon;
}

// --- The item bar --------------------------------------------------------------------------------

// The bar from top to bottom in unlock order, each slot with the item it holds.
constexpr ItemType kBarOrder[] = {ItemType::Item1, ItemType::Item2, ItemType::Item3, ItemType::Item6,
                                  ItemType::Item5, ItemType::Item4, ItemType::Item7};

using Handler = void (CanvasItem::*)();
constexpr Handler kHandlers[] = {&CanvasItem::ButtonItem1, &CanvasItem::ButtonItem2, &CanvasItem::ButtonItem3,
                                 &CanvasItem::ButtonItem4, &CanvasItem::ButtonItem5, &CanvasItem::ButtonItem6,
                                 &CanvasItem::ButtonItem7};

// One slot: the frame, the item's icon as the button ("ButtonItem<n>", pressed by handler n),
// the recharge overlay over it, the padlock, the spinning ring of the cooldown booster and the
// text plate at its foot.
ButtonItem* BuildSlot(GameObject* bar, CanvasItem* canvasItem, int slot, ItemType type) {
    const int number = static_cast<int>(type) + 1;
    Image* frame = AddImage(bar, ("Slot" + std::to_string(slot)).c_str(), "Textures/UI/Items/button");
    PlaceAt(&frame->gameObject(), {0.5f, 1.0f}, {0.0f, -(kFirstSlotY + kSlotStep * static_cast<float>(slot))},
            {kSlotSize, kSlotSize});

    const std::string iconPath = "Textures/UI/Items/item" + std::to_string(number);
    Image* icon = AddImage(&frame->gameObject(), ("ButtonItem" + std::to_string(number)).c_str(), iconPath.c_str());
    PlaceAt(&icon->gameObject(), {0.5f, 0.5f}, {0.0f, 4.0f}, {kButtonSize, kButtonSize});
    icon->SetRaycastTarget(true);
    auto* button = icon->gameObject().AddComponent<Button>();
    button->SetTargetGraphic(icon);
    const Handler handler = kHandlers[number - 1];
    button->AddClickListener([canvasItem, handler] { (canvasItem->*handler)(); });
    auto* item = icon->gameObject().AddComponent<ButtonItem>();
    item->itemType = type;
    item->btnItem = button;

    Image* overlay = AddImage(&icon->gameObject(), "ImgOverlay", "Textures/UI/Items/overlay");
    PlaceAt(&overlay->gameObject(), {0.5f, 0.5f}, {0.0f, -4.0f}, {kSlotSize - 6.0f, kSlotSize - 6.0f});
    overlay->SetFillMethod(Image::FillMethod::Radial360);
    overlay->SetFillOrigin(Image::FillOrigin::Top);
    item->imgOverlay = overlay;

    Image* lock = AddImage(&icon->gameObject(), "ImgLock", "Textures/UI/Items/lock");
    PlaceAt(&lock->gameObject(), {0.5f, 0.5f}, {0.0f, 8.0f}, {34.0f, 40.0f});
    item->imgLock = lock;

    Image* ring = AddImage(&icon->gameObject(), "ImgCooldownEffect", "Textures/UI/Items/cooldown_ring");
    PlaceAt(&ring->gameObject(), {0.5f, 0.5f}, {0.0f, -4.0f}, {kSlotSize + 12.0f, kSlotSize + 12.0f});
    ring->gameObject().SetActive(false);
    item->imgCooldownEffect = ring;

    Image* plate = AddImage(&icon->gameObject(), "TextPlate");
    PlaceAt(&plate->gameObject(), {0.5f, 0.0f}, {0.0f, 2.0f}, {kSlotSize - 10.0f, 26.0f});
    plate->SetColor(Color(0.12f, 0.15f, 0.28f, 0.8f));
    Text* label = AddText(&plate->gameObject(), "TxtLevel", 20.0f, TextAnchor::MiddleCenter, Color::White());
    label->rect()->Stretch();
    item->txtLevel = label;
    return item;
}

void BuildItemBar(MainGameRefs& refs, MissileLauncher* launcher) {
    // Its own canvas above the top bar (10) and under the banner (50): the unlock panel opens
    // on it and dims the whole screen.
    GameObject* canvasObject = GameObject::Create("CanvasItem");
    canvasObject->AddComponent<Canvas>()->SetSortingOrder(20);

    Image* bar = AddImage(canvasObject, "ItemBar", "Textures/UI/Items/bar");
    auto* layout = canvasObject->AddComponent<ItemBarLayout>();
    layout->bar = bar->rect();
    if (refs.canvasTopObject)
        if (const TopBarLayout* top = refs.canvasTopObject->GetComponent<TopBarLayout>()) layout->topBar = top->bar;
    layout->left = MainGameLayout::kItemBarLeft;
    layout->width = MainGameLayout::kItemBarWidth;
    layout->height = MainGameLayout::kItemBarHeight;
    layout->gapBelowTopBar = MainGameLayout::kItemBarGapBelowTopBar;
    layout->groundY = MainGameLayout::kGroundTopY;
    auto* canvasItem = bar->gameObject().AddComponent<CanvasItem>();
    canvasItem->missile = launcher;
    canvasItem->mainPanel = &bar->gameObject();
    for (int slot = 0; slot < 7; ++slot)
        canvasItem->listBtnItem.push_back(BuildSlot(&bar->gameObject(), canvasItem, slot, kBarOrder[slot]));

    refs.canvasItemObject = canvasObject;
    refs.canvasItem = canvasItem;
}

// --- The launcher --------------------------------------------------------------------------------

// The anchors are given from the tank's centre, on a mount that follows the tank.
MissileLauncher* BuildLauncher(MainGameRefs& refs) {
    GameObject* anchors = Child(refs.world, "ItemAnchors", MainGameLayout::kTankStart);
    anchors->AddComponent<LauncherMount>();
    GameObject* launcherObject = Child(anchors, "MissileLauncher", kLauncherFromTank);
    auto* launcher = launcherObject->AddComponent<MissileLauncher>();
    launcher->spriteItem5 = Resources::LoadSprite("Textures/Items/Item5/rocket");
    launcher->poolerManager = refs.poolerManager;
    launcher->originPos = &Child(anchors, "OriginPos", kLauncherFromTank)->transform();
    launcher->topPosition = &Child(anchors, "TopPosition", kTopFromTank)->transform();
    launcher->lowerPosition = &Child(anchors, "LowerPosition", kLowerFromTank)->transform();
    for (const glm::vec3& p : kRocketPointsFromTank)
        launcher->listItem5Pos.push_back(&Child(anchors, "Item5Pos", p)->transform());
    refs.missileLauncher = launcher;
    return launcher;
}

void BuildPools(MainGameRefs& refs) {
    GameObject* parent = refs.pools;
    PoolerManager* manager = refs.poolerManager;
    if (manager)
        for (const ItemPool& pool : kItemPools)
            AddPool<ObjectPooler>(parent, (manager->*pool.slot).name(), LoadTemplate(pool.tpl), pool.copies);
    AddPool<FirePooler>(parent, "FirePooler", LoadTemplate(kFire), kFireCopies);
    AddPool<FireDropPooler>(parent, "FireDropPooler", LoadTemplate(kFireDrop), kFireDropCopies);

    GameObject* itemFx = GameObject::Create("ParticleObjectPooler", parent);
    auto* effects = itemFx->AddComponent<ParticleObjectPooler>();
    effects->pooledObject = EffectTpl("item2_particle_split");
    effects->item1Particle = EffectTpl("item1_particle");
    effects->item2Particle = EffectTpl("item2_particle");
    effects->item3Particle = EffectTpl("item3_particle");
    effects->item4Particle = EffectTpl("item4_particle");
    effects->item5Particle = EffectTpl("item5_particle");
    effects->item6Particle = EffectTpl("item6_particle");
    effects->item8Particle = EffectTpl("item8_particle");
}

}  // namespace

void RegisterItemsTemplates() {
    TemplateRegistry::Register(kItem1, [](GameObject& root) {
        BuildSplash<ParabolProjectile>(
            root, {"Textures/Items/Item1/missile", 0.15f, Color(1.0f, 0.8f, 0.6f, 0.85f), 0.22f, 0.2f, 1.0f});
    });
    TemplateRegistry::Register(kItem2, [](GameObject& root) {
        // The carrier keeps the angle it is given: its second half leaves 9.5 degrees below it.
        BuildFlying(root, {"Textures/Items/Item2/carrier", 0.0f, Color(1.0f, 0.75f, 0.4f, 0.85f), 0.24f, 0.2f, 1.0f},
                    false);
    });
    TemplateRegistry::Register(kItem2Small, [](GameObject& root) {
        BuildSplash<SpliterChainProjectile>(
            root, {"Textures/Items/Item2/small", 0.12f, Color(1.0f, 0.8f, 0.45f, 0.8f), 0.14f, 0.15f, 1.0f});
    });
    TemplateRegistry::Register(kItem3, [](GameObject& root) {
        BuildSplash<AirStrikeProjectile>(
            root, {"Textures/Items/Item3/bomb", 0.2f, Color(0.85f, 0.9f, 1.0f, 0.6f), 0.16f, 0.15f, 2.0f});
    });
    TemplateRegistry::Register(kItem4, [](GameObject& root) {
        BuildSplash<Napalm>(root,
                            {"Textures/Items/Item4/shell", 0.16f, Color(1.0f, 0.55f, 0.15f, 0.9f), 0.24f, 0.22f, 1.0f});
    });
    TemplateRegistry::Register(kItem5, BuildRocket);
    TemplateRegistry::Register(kItem6,
                               [](GameObject& root) { BuildHeavyShell<Item6Projectile>(root, Color::White()); });
    TemplateRegistry::Register(
        kItem8, [](GameObject& root) { BuildHeavyShell<Item8Projectile>(root, Color(0.75f, 0.85f, 1.0f, 1.0f)); });
    TemplateRegistry::Register(kItem7, BuildBeamEmitter);
    TemplateRegistry::Register(kFire, BuildFire);
    TemplateRegistry::Register(kFireDrop, BuildFireDrop);
    for (const BlastLook& look : kBlasts) {
        const BlastLook* l = &look;
        TemplateRegistry::Register(std::string(kEffects) + look.name, [l](GameObject& root) { BuildBlast(root, *l); });
    }
    TemplateRegistry::Register(kCanvasUnlock, BuildCanvasUnlock);
}

void BuildItemsContent(MainGameRefs& refs) {
    // Item projectiles meet neither each other nor the shells: only blocks and the ground.
    Physics2D::IgnoreLayerCollision(kItemLayer, kItemLayer, true);
    Physics2D::IgnoreLayerCollision(kItemLayer, MainGameLayout::kShellLayer, true);

    BuildPools(refs);
    MissileLauncher* launcher = BuildLauncher(refs);
    BuildItemBar(refs, launcher);
    if (refs.controller) refs.controller->template_CanvasUnlock = LoadTemplate(kCanvasUnlock);
}
