#include "scenes/FlowContent.h"

#include <array>
#include <cstdio>
#include <functional>
#include <string>

#include "flow/GameController.h"
#include "flow/Statistics.h"
#include "flow/TimedBackup.h"
#include "grid/CanvasBossFight.h"
#include "grid/ObjectPooler.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/render/FogEffect.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Resources.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/object/Template.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIRect.h"
#include "presentation/BackGround.h"
#include "presentation/CompleteCameraController.h"
#include "presentation/GroundFollower.h"
#include "presentation/PlatformDestroyer.h"
#include "presentation/PlatformGenerator.h"
#include "presentation/AnnouncementQueue.h"
#include "presentation/ScreenTexture2DReadPixels.h"
#include "presentation/SlowMotion.h"
#include "presentation/SoundController.h"
#include "scenes/ContentParts.h"
#include "scenes/GreenTankContent.h"
#include "scenes/WeaponsContent.h"
#include "ui/CanvasSettings.h"
#include "ui/CanvasTop.h"
#include "ui/TopBarLayout.h"
#include "weapons/ClassicTank.h"
#include "weapons/GreenTank.h"

namespace {

using namespace MainGameLayout;
using namespace ContentParts;

using TemplatePaths::kGreenTank;
using TemplatePaths::kRedTank;
constexpr const char* kFog = "Prefabs/Effects/Fog";

// Sorting: the world (tank, blocks, shells, effects) is on "Default" with orders around 0;
// the landscape is on it too, far behind; the fog wipe has a layer over the world.
constexpr const char* kBackgroundLayer = "Default";
constexpr int kBackgroundOrder = -1000;
constexpr const char* kFogLayer = "Fog";

// --- Tank ---------------------------------------------------------------------------------------
// The body art is 340 x 230 px at 100 px a unit, centred on the tank's node. Its treads end
// 6 px above the picture's bottom edge; the collider covers hull and treads down to that edge,
// so the node rests 1.15 units above the ground (the tank's start height).
constexpr glm::vec2 kTankCollider{3.1f, 1.26f};
constexpr glm::vec2 kTankColliderOffset{0.0f, -0.52f};
// The exhaust pipe at the back of the hull.
constexpr glm::vec3 kExhaust{-1.62f, -0.08f, 0.0f};
constexpr glm::vec3 kTurret{0.2f, 0.45f, 0.0f};

// --- Top bar (reference pixels; the canvas is 1080 high, y up from the bottom) -------------------
constexpr float kBarCenterY = -55.0f;      // from the top edge
constexpr float kCounterOffsetX = 500.0f;  // coin counter left, diamond counter right of centre
constexpr glm::vec2 kCounterSize{420.0f, 84.0f};
constexpr glm::vec2 kLevelPlateSize{360.0f, 100.0f};
constexpr float kLevelFont = 44.0f;
constexpr float kCounterFont = 42.0f;
constexpr float kBonusFont = 52.0f;
constexpr glm::vec2 kSoundButtonSize{92.0f, 92.0f};
constexpr float kSoundButtonInset = 70.0f;  // its centre from the right edge
// On a narrow canvas the counters go to a second row, this far each side of the centre.
constexpr float kSecondRowCounterX = 245.0f;
constexpr float kSecondRowCenterY = kBarCenterY - kTopBarHeight;
// The automatic-item switch stands left of the sound switch.
constexpr float kAutoButtonInset = kSoundButtonInset + kSoundButtonSize.x + 14.0f;
// The settings (gear) button left of both switches.
constexpr float kSettingsButtonInset = kAutoButtonInset + kSoundButtonSize.x + 14.0f;
// The canvas widths the two arrangements need at full size: one row reaches from the coin
// counter's left edge over the diamond counter and both switches and the gear to the right end, two rows
// span the two counters.
constexpr float kOneRowWidth =
    2.0f * (kCounterOffsetX + kCounterSize.x / 2.0f + 14.0f + kSettingsButtonInset + kSoundButtonSize.x / 2.0f);
constexpr float kTwoRowsWidth = 2.0f * (kSecondRowCounterX + kCounterSize.x / 2.0f) + 50.0f;

// The 37 effect sources, by index.
constexpr std::array<const char*, 37> kSoundClips = {
    "Sounds/00_time_up_tick",        "Sounds/01_boss_horn",
    "Sounds/02_button_click",        "Sounds/03_button_disabled",
    "Sounds/04_upgrade_chime",       "Sounds/05_cooldown_booster",
    "Sounds/06_diamond_sparkle",     "Sounds/07_tank_fire",
    "Sounds/08_money_booster",       "Sounds/09_run_complete_fanfare",
    "Sounds/10_speed_booster",       "Sounds/11_coin_blip",
    "Sounds/12_time_warp",           "Sounds/13_block_break",
    "Sounds/14_block_hit_tap",       "Sounds/15_shell_whoosh",
    "Sounds/16_unlock_new_item",     "Sounds/17_tank_engine_loop",
    "Sounds/18_tank_brake",          "Sounds/19_item1_missile_hit",
    "Sounds/20_item2_cluster_hit",   "Sounds/21_item3_bomb_hit",
    "Sounds/22_item4_napalm_hit",    "Sounds/23_speed_booster_loop",
    "Sounds/24_item4_napalm_launch", "Sounds/25_item_launch",
    "Sounds/26_item2_split",         "Sounds/27_level_clear",
    "Sounds/28_pass_level",          "Sounds/29_item1_launch",
    "Sounds/30_item3_bomb_drop",     "Sounds/31_bonus_end",
    "Sounds/32_item5_rocket_hit",    "Sounds/33_item5_rocket_launch",
    "Sounds/34_item6_heavy_hit",     "Sounds/35_item6_shell_whistle",
    "Sounds/36_item7_beam_hum",
};

AnimationClip::Key KeyAt(float time, const glm::vec3& position, float rotationZ = 0.0f) {
    AnimationClip::Key k;
    k.time = time;
    k.position = position;
    k.rotationZ = rotationZ;
    return k;
}

// A firing clip: the body rocks back (and tips by `tilt` degrees) while the gun mount kicks
// back a little further, then both settle within 0.22 s.
AnimationClip RecoilClip(const char* name, const glm::vec3& pivot, float tilt) {
    AnimationClip clip;
    clip.name = name;
    clip.tracks.push_back({"Body",
                           {KeyAt(0.0f, glm::vec3(0.0f)), KeyAt(0.05f, glm::vec3(-0.08f, 0.0f, 0.0f), tilt),
                            KeyAt(0.22f, glm::vec3(0.0f))}});
    clip.tracks.push_back(
        {"GunMount", {KeyAt(0.0f, pivot), KeyAt(0.05f, pivot + glm::vec3(-0.16f, 0.0f, 0.0f)), KeyAt(0.22f, pivot)}});
    return clip;
}

// The engine's rumble while driving: the body bobs on its treads.
AnimationClip DriveClip() {
    AnimationClip clip;
    clip.name = "Drive";
    clip.loop = true;
    clip.tracks.push_back(
        {"Body",
         {KeyAt(0.0f, glm::vec3(0.0f)), KeyAt(0.06f, glm::vec3(0.0f, 0.035f, 0.0f)), KeyAt(0.12f, glm::vec3(0.0f))}});
    return clip;
}

ParticleSystem* AddSmoke(GameObject* tank) {
    GameObject* o = Child(tank, "Smoke", kExhaust);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->sprite = Resources::LoadSprite("Textures/Effects/smoke");
    ps->looping = true;
    ps->duration = 1.0f;
    ps->rateOverTime = 28.0f;
    ps->startLifetime = {0.5f, 0.9f};
    ps->startSpeed = {0.8f, 1.6f};
    ps->startSize = {0.3f, 0.55f};
    ps->sizeOverLifetime = {0.6f, 1.9f};
    ps->startColor = Color(0.82f, 0.82f, 0.85f, 0.85f);
    ps->colorOverLifetime.keys = {{0.0f, Color(1, 1, 1, 0.9f)}, {1.0f, Color(1, 1, 1, 0.0f)}};
    ps->shape = ParticleSystem::Shape::Cone;
    ps->shapeDirection = 165.0f;
    ps->shapeAngle = 18.0f;
    ps->gravityModifier = -0.04f;
    ps->SetSortingOrder(-2);
    return ps;
}

ParticleSystem* AddLightning(GameObject* tank) {
    GameObject* o = Child(tank, "Lightning", kTurret);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->sprite = Resources::LoadSprite("Textures/Effects/lightning");
    ps->looping = true;
    ps->duration = 1.0f;
    ps->rateOverTime = 7.0f;
    ps->startLifetime = {0.18f, 0.3f};
    ps->startSpeed = {0.0f, 0.2f};
    ps->startSize = {0.5f, 0.85f};
    ps->shape = ParticleSystem::Shape::Circle;
    ps->shapeRadius = 1.3f;
    ps->colorOverLifetime.keys = {{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 1, 1, 0)}};
    ps->SetSortingOrder(5);
    o->SetActive(false);
    return ps;
}

void BuildTank(GameObject& root, bool red) {
    root.transform().SetLocalPosition(kTankStart);
    Tank* tank =
        red ? static_cast<Tank*>(root.AddComponent<ClassicTank>()) : static_cast<Tank*>(root.AddComponent<GreenTank>());
    auto* body = root.AddComponent<Rigidbody2D>();
    body->SetGravityScale(1.0f);
    auto* box = root.AddComponent<BoxCollider2D>();
    box->SetSize(kTankCollider);
    box->SetOffset(kTankColliderOffset);
    // Driven by its velocity: no rubbing against the ground.
    box->SetFriction(0.0f);

    GameObject* bodyArt = Child(&root, "Body");
    AddSprite(*bodyArt, red ? "Textures/Tanks/RedTank/body" : "Textures/Tanks/GreenTank/body", "Default", 0);

    const glm::vec3 pivot = red ? kRedTankGunPivot : kGreenTankGunPivot;
    GameObject* mount = Child(&root, "GunMount", pivot);
    if (red)
        AttachClassicGun(mount);
    else
        AttachGreenGun(mount);

    tank->particle_smoke = AddSmoke(&root);
    tank->particle_lightning = AddLightning(&root);

    auto* animation = root.AddComponent<Animation>();
    animation->AddClip(RecoilClip("FireAnim", pivot, 0.0f));
    animation->AddClip(RecoilClip("FireAnimUp", pivot, 1.5f));
    animation->AddClip(RecoilClip("FireAnimDown", pivot, -1.5f));
    auto* animator = root.AddComponent<Animator>();
    animator->AddMotion("Speed", 0.01f, DriveClip(), 1.0f);
}

// The fog of the landscape change: the fog art stretched along x, over the world.
void BuildFog(GameObject& root) {
    AddSprite(root, "Textures/Effects/fog", kFogLayer, 0);
    root.transform().SetLocalScale(glm::vec3(kFogScale, 1.0f));
}

// --- UI helpers ---------------------------------------------------------------------------------

void BuildTopBar(MainGameRefs& refs, GameObject* canvasTopObject, CanvasTop* top) {
    auto* layout = canvasTopObject->AddComponent<TopBarLayout>();
    layout->rowHeight = kTopBarHeight;
    layout->oneRowWidth = kOneRowWidth;
    layout->twoRowsWidth = kTwoRowsWidth;
    auto slot = [layout](Image* image, glm::vec2 oneRow, glm::vec2 twoRows) {
        layout->slots.push_back({image->rect(), oneRow, twoRows});
    };

    Image* bar = AddImage(canvasTopObject, "Bar", "Textures/UI/TopBar/bar");
    bar->rect()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bar->rect()->SetPivot({0.5f, 1.0f});
    bar->rect()->SetSizeDelta({0.0f, kTopBarHeight});
    bar->rect()->SetAnchoredPosition({0.0f, 0.0f});
    layout->bar = bar->rect();

    // Level ribbon in the middle.
    Image* plate = AddImage(canvasTopObject, "LevelPlate", "Textures/UI/TopBar/level_plate");
    PlaceAt(&plate->gameObject(), {0.5f, 1.0f}, {0.0f, kBarCenterY}, kLevelPlateSize);
    slot(plate, {0.0f, kBarCenterY}, {0.0f, kBarCenterY});
    Text* level =
        AddText(&plate->gameObject(), "txtCurrentLevel", kLevelFont, TextAnchor::MiddleCenter, Color::White());
    PlaceAt(&level->gameObject(), {0.5f, 0.5f}, {0.0f, 4.0f}, {300.0f, 70.0f});
    top->txtCurrentLevel = level;

    // Coin counter, left of the ribbon.
    Image* coinPlate = AddImage(canvasTopObject, "CoinCounter", "Textures/UI/TopBar/counter");
    PlaceAt(&coinPlate->gameObject(), {0.5f, 1.0f}, {-kCounterOffsetX, kBarCenterY}, kCounterSize);
    slot(coinPlate, {-kCounterOffsetX, kBarCenterY}, {-kSecondRowCounterX, kSecondRowCenterY});
    Image* coinIcon = AddImage(&coinPlate->gameObject(), "ImgCoin", "Textures/UI/Icons/coin");
    PlaceAt(&coinIcon->gameObject(), {0.0f, 0.5f}, {40.0f, 0.0f}, {76.0f, 76.0f});
    Text* coin = AddText(&coinPlate->gameObject(), "txtCoin", kCounterFont, TextAnchor::MiddleCenter, Color::White());
    PlaceAt(&coin->gameObject(), {0.5f, 0.5f}, {24.0f, 2.0f}, {320.0f, 70.0f});
    coin->SetLeadingMark(kCoinMark, nullptr);  // the coin icon beside it is the mark
    top->txtCoin = coin;
    refs.coinImagePos = &coin->transform();

    // Diamond counter, right of the ribbon. Its icon and label are drawn at twice their size
    // and rest at half scale, the scale their pulse returns to.
    Image* diamondPlate = AddImage(canvasTopObject, "DiamondCounter", "Textures/UI/TopBar/counter");
    PlaceAt(&diamondPlate->gameObject(), {0.5f, 1.0f}, {kCounterOffsetX, kBarCenterY}, kCounterSize);
    slot(diamondPlate, {kCounterOffsetX, kBarCenterY}, {kSecondRowCounterX, kSecondRowCenterY});
    Image* diamondIcon = AddImage(&diamondPlate->gameObject(), "imgDiamond", "Textures/UI/Icons/diamond");
    PlaceAt(&diamondIcon->gameObject(), {0.0f, 0.5f}, {40.0f, 0.0f}, {160.0f, 160.0f});
    diamondIcon->transform().SetLocalScale(glm::vec3(0.5f));
    Text* diamond = AddText(&diamondPlate->gameObject(), "txtDiamond", kCounterFont * 2.0f, TextAnchor::MiddleCenter,
                            Color::White());
    PlaceAt(&diamond->gameObject(), {0.5f, 0.5f}, {24.0f, 2.0f}, {640.0f, 140.0f});
    diamond->transform().SetLocalScale(glm::vec3(0.5f));
    top->txtDiamond = diamond;
    top->imgDiamond = diamondIcon;
    refs.diamondImagePos = &diamondIcon->transform();

    // Bonus time, under the ribbon (hidden outside bonus levels).
    Text* bonus =
        AddText(canvasTopObject, "txtTimeBonus", kBonusFont, TextAnchor::MiddleCenter, Color(1.0f, 0.9f, 0.3f, 1.0f));
    PlaceAt(&bonus->gameObject(), {0.5f, 1.0f}, {0.0f, -(kBonusLabelTop + 30.0f)}, {400.0f, 64.0f});
    top->txtTimeBonus = bonus;
    layout->underBar = bonus->rect();
    layout->underBarGap = kBonusLabelTop - kTopBarHeight;

    // The sound switch at the right end: one image per state, each a button; then the
    // automatic-item switch and the settings (gear) button, in both arrangements.
    auto barButton = [&](const char* name, const char* sprite, float inset, std::function<void()> onClick) {
        Image* image = AddImage(canvasTopObject, name, sprite);
        image->SetRaycastTarget(true);
        PlaceAt(&image->gameObject(), {1.0f, 1.0f}, {-inset, kBarCenterY}, kSoundButtonSize);
        slot(image, {-inset, kBarCenterY}, {-inset, kBarCenterY});
        auto* button = image->gameObject().AddComponent<Button>();
        button->SetTargetGraphic(image);
        button->AddClickListener(std::move(onClick));
        return button;
    };
    auto toggleSound = [] {
        if (GameController::instance) GameController::instance->OnToggleSound();
    };
    refs.controller->buttonForeGround =
        barButton("buttonForeGround", "Textures/UI/TopBar/sound_on", kSoundButtonInset, toggleSound);
    refs.controller->buttonBG = barButton("buttonBG", "Textures/UI/TopBar/sound_off", kSoundButtonInset, toggleSound);

    // The automatic-item switch: its "off" picture, with the "on" picture over it while on.
    Image* autoOff = AddImage(canvasTopObject, "toggleAutoUseItem", "Textures/UI/TopBar/auto_off");
    autoOff->SetRaycastTarget(true);
    PlaceAt(&autoOff->gameObject(), {1.0f, 1.0f}, {-kAutoButtonInset, kBarCenterY}, kSoundButtonSize);
    slot(autoOff, {-kAutoButtonInset, kBarCenterY}, {-kAutoButtonInset, kBarCenterY});
    Image* autoOn = AddImage(&autoOff->gameObject(), "Checkmark", "Textures/UI/TopBar/auto_on");
    autoOn->rect()->Stretch();
    auto* toggle = autoOff->gameObject().AddComponent<Toggle>();
    toggle->SetTargetGraphic(autoOff);
    toggle->SetGraphic(&autoOn->gameObject());
    toggle->SetIsOnWithoutNotify(false);
    refs.controller->toggleAutoUseItem = toggle;

    barButton("buttonSettings", "Textures/UI/Buttons/settings", kSettingsButtonInset, [] {
        if (CanvasSettings::instance) CanvasSettings::instance->Open();
    });
    // Two rows leave no room for it beside the switches: it goes to the other end of the first
    // row, as far in as the sound switch.
    TopBarLayout::Slot& gear = layout->slots.back();
    gear.oneRowAnchor = {1.0f, 1.0f};
    gear.twoRowsAnchor = {0.0f, 1.0f};
    gear.twoRows = {kSoundButtonInset, kBarCenterY};
}

// Stars around the coin counter while the money booster runs: a world effect that rides
// with the camera, where the counter is drawn.
GameObject* BuildMoneyStars(GameObject* camera) {
    constexpr float kPixelsPerUnit = kRefHeight / (2.0f * kCameraOrthoSize);
    const glm::vec3 at{-kCounterOffsetX / kPixelsPerUnit, kCameraOrthoSize + kBarCenterY / kPixelsPerUnit, 10.0f};
    GameObject* o = Child(camera, "ParticleStar", at);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->sprite = Resources::LoadSprite("Textures/Effects/star");
    ps->looping = true;
    ps->rateOverTime = 10.0f;
    ps->startLifetime = {0.5f, 0.9f};
    ps->startSpeed = {0.3f, 0.9f};
    ps->startSize = {0.25f, 0.45f};
    ps->shape = ParticleSystem::Shape::Circle;
    ps->shapeRadius = 2.0f;
    ps->colorOverLifetime.keys = {{0.0f, Color(1, 1, 0.6f, 1)}, {1.0f, Color(1, 1, 0.6f, 0)}};
    ps->SetSortingLayerName(kFogLayer);
    ps->SetSortingOrder(10);
    o->SetActive(false);
    return o;
}

// The parallax landscape, back to front: sky, two cloud layers, far shapes, river, near
// field (the landscape change puts its pictures 0 to 3 on layers 0, 1, 2 and 5; the clouds
// are every landscape's). Centres in world y; the layers follow the tank in x by their factor
// (the sky stays on screen, the near field slides past at two thirds of the drive) and stand
// still in y, on the ground line whatever the camera does.
void BuildBackGround(MainGameRefs& refs) {
    struct Layer {
        const char* path;
        float centerY;
        int order;
        float parallaxX;
        float driftX;
        float offsetX;  // where the first copy starts, from the camera's start
    };
    const Layer layers[] = {
        {"Textures/Background/DongBang/color", 5.0f, 0, 1.0f, 0.0f, 0.0f},
        {"Textures/Background/DongBang/moutain", 2.5f, 3, 0.85f, 0.0f, 0.0f},
        {"Textures/Background/DongBang/river", -0.4f, 4, 0.6f, 0.0f, 0.0f},
        {"Textures/Background/Common/clouds", 9.5f, 1, 0.97f, -0.25f, 0.0f},
        {"Textures/Background/Common/clouds", 6.8f, 2, 0.92f, -0.6f, 16.0f},
        {"Textures/Background/DongBang/field", -1.1f, 5, 0.35f, 0.0f, 0.0f},
    };
    GameObject* root = GameObject::Create("BackGround");
    auto* background = root->AddComponent<BackGround>();
    for (const Layer& l : layers) {
        BackGroundLayer settings;
        settings.mySprite = Resources::LoadSprite(l.path);
        settings.layerName = kBackgroundLayer;
        settings.orderInLayer = kBackgroundOrder + l.order;
        settings.parallaxSpeedX = l.parallaxX;
        settings.backGroundSpeedX = l.driftX;
        background->paramBackGround.push_back(settings);
    }
    background->CreateBackGround();
    const float startX = kTankStart.x + kCameraOffsetFromTank.x;
    for (std::size_t i = 0; i < background->parallaxBackgroundLayer.size(); ++i)
        background->parallaxBackgroundLayer[i]->transform().SetPosition(
            glm::vec3(startX + layers[i].offsetX, layers[i].centerY, 0.0f));
    refs.background = background;
}

// One ground piece of the cycle: the landscape's ground art, its top edge the surface.
void BuildGroundPiece(GameObject& root) {
    SpriteRenderer* sprite =
        AddSprite(root, "Textures/Background/DongBang/ground", kBackgroundLayer, kBackgroundOrder + 10);
    sprite->SetPivot({0.5f, 1.0f});
    root.AddComponent<PlatformDestroyer>();
}

void BuildCamera(MainGameRefs& refs) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition(kTankStart + kCameraOffsetFromTank);
    auto* cam = camera->AddComponent<Camera>();
    cam->SetOrthographicSize(kCameraOrthoSize);
    cam->SetBackgroundColor(Color(0.55f, 0.78f, 0.95f, 1.0f));

    auto* controller = camera->AddComponent<CompleteCameraController>();
    controller->playFieldLeft = kPlayFieldLeft;
    controller->playFieldRight = kPlayFieldRight;
    controller->gridFieldLeft = kGridFieldLeft;
    controller->gridFieldRight = kGridFieldRight;
    controller->groundTopY = kGroundTopY;
    controller->groundDepth = kGroundShownDepth;
    controller->template_fog = LoadTemplate(kFog);
    GameObject* fogStart = Child(camera, "StartEffectFogPos", kFogStartLocal);
    controller->startEffectFogPos = &fogStart->transform();
    controller->fogPostEffect = camera->AddComponent<FogEffect>();
    camera->AddComponent<SlowMotion>();
    camera->AddComponent<ScreenTexture2DReadPixels>();

    // The ground pieces are laid up to the generation point and switched off behind the
    // destruction point, both far enough out for the widest window.
    Child(camera, "GenerationPoint", glm::vec3(kGroundReach, 0.0f, 10.0f));
    Child(camera, "DestructionPoint", glm::vec3(-kGroundReach, 0.0f, 10.0f));
    refs.camera = camera;
    refs.cameraController = controller;
}

void BuildGround(MainGameRefs& refs) {
    GameObject* ground = GameObject::Create("Ground");
    ground->SetTag("Ground");
    ground->transform().SetPosition(glm::vec3(0.0f, kGroundTopY, 0.0f));
    auto* box = ground->AddComponent<BoxCollider2D>();
    box->SetSize({kGroundWidth, kGroundThickness});
    box->SetOffset({0.0f, -kGroundThickness / 2.0f});
    auto* follower = ground->AddComponent<GroundFollower>();
    follower->tileWidth = kGroundTile;

    // The pictures of the ground are the ground pool's pieces, laid ahead by the generator.
    GameObject* generatorObject = GameObject::Create("PlatformGenerator");
    generatorObject->transform().SetPosition(glm::vec3(kTankStart.x - kGroundReach, kGroundTopY, 0.0f));
    auto* generator = generatorObject->AddComponent<PlatformGenerator>();
    generator->generationPoint = refs.camera ? refs.camera->transform().Find("GenerationPoint") : nullptr;
    generator->objectPooler = refs.groundPool;
    refs.ground = ground;
}

void BuildCanvases(MainGameRefs& refs) {
    GameObject* main = GameObject::Create("Canvas");
    main->AddComponent<Canvas>()->SetSortingOrder(0);
    refs.canvasMain = main;

    GameObject* topObject = GameObject::Create("CanvasTop");
    topObject->AddComponent<Canvas>()->SetSortingOrder(10);
    auto* top = topObject->AddComponent<CanvasTop>();
    BuildTopBar(refs, topObject, top);
    top->particle_star = BuildMoneyStars(refs.camera);
    if (auto* layout = topObject->GetComponent<TopBarLayout>()) {
        layout->stars = top->particle_star;
        layout->starsOver = top->txtCoin ? top->txtCoin->rect() : nullptr;
    }
    refs.canvasTopObject = topObject;
    refs.canvasTop = top;
}

void BuildSound(MainGameRefs& refs) {
    // The sound controller outlives the scene: a reloaded scene keeps the one it has.
    if (SoundController::instance) {
        refs.soundController = SoundController::instance;
        refs.soundControllerObject = &SoundController::instance->gameObject();
        return;
    }
    GameObject* object = GameObject::Create("SoundController");
    auto* sound = object->AddComponent<SoundController>();
    char name[32];  // room for any size_t, so the compiler can see nothing is cut
    for (std::size_t i = 0; i < kSoundClips.size(); ++i) {
        std::snprintf(name, sizeof(name), "Sound_%02zu", i);
        GameObject* o = GameObject::Create(name, object);
        auto* source = o->AddComponent<AudioSource>();
        source->SetClipPath(kSoundClips[i]);
        sound->SoundAudioSources.push_back(source);
    }
    refs.soundControllerObject = object;
    refs.soundController = sound;
}

}  // namespace

void RegisterFlowTemplates() {
    TemplateRegistry::Register(kRedTank, [](GameObject& root) { BuildTank(root, true); });
    TemplateRegistry::Register(kGreenTank, [](GameObject& root) { BuildTank(root, false); });
    TemplateRegistry::Register(kFog, BuildFog);
    TemplateRegistry::Register(TemplatePaths::kGroundPiece, BuildGroundPiece);
}

void BuildWorldAndController(MainGameRefs& refs) {
    GameObject* world = GameObject::Create("World");
    world->SetTag("World");
    refs.world = world;
    GameObject* controllerObject = GameObject::Create("GameController");
    refs.controllerObject = controllerObject;
    refs.controller = controllerObject->AddComponent<GameController>();
}

void BuildFlowContent(MainGameRefs& refs) {
    BuildCamera(refs);
    BuildBackGround(refs);
    BuildGround(refs);
    BuildCanvases(refs);
    BuildSound(refs);

    GameController* controller = refs.controller;
    controller->canvasBossFight = refs.canvasBossFight;
    controller->diamondImagePos = refs.diamondImagePos;
    refs.controllerObject->AddComponent<TimedBackup>();
    refs.controllerObject->AddComponent<Statistics>();
    refs.controllerObject->AddComponent<AnnouncementQueue>();
}
