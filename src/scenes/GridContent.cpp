#include "scenes/GridContent.h"

#include <string>

#include "flow/FloatingLabels.h"
#include "grid/BlockLabelLook.h"
#include "grid/BossEnemy.h"
#include "grid/CanvasBossFight.h"
#include "grid/CoinObjectPooler.h"
#include "grid/DiamondObjectPooler.h"
#include "grid/DynamicGrid.h"
#include "grid/GroundObjectPooler.h"
#include "grid/LoadSpriteEnemy.h"
#include "grid/NormalEnemy.h"
#include "grid/ObjectPooler.h"
#include "grid/ParticleBulletHit.h"
#include "grid/ParticleMuzzleFlashPooler.h"
#include "grid/ParticleNormalBlockDestroyPooler.h"
#include "grid/ParticleSplitPooler.h"
#include "grid/ParticleTouchObjectPooler.h"
#include "grid/PoolerManager.h"
#include "grid/ProgressbarController.h"
#include "grid/UpgradeLevelArrowPooler.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Canvas.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Resources.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/object/Template.h"
#include "platform/ui/Text.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/UIRect.h"
#include "presentation/ParticleUpgradeLevelManager.h"
#include "scenes/ContentParts.h"
#include "scenes/MainGameRefs.h"
#include "ui/CoinText.h"

namespace {

using namespace ContentParts;

// --- Template paths -----------------------------------------------------------------------------
constexpr const char* kNormalBlock = "Prefabs/Enemy/NormalEnemy";
constexpr const char* kTopBlock = "Prefabs/Enemy/TopEnemy";
constexpr const char* kDiamond = "Prefabs/Diamond";
constexpr const char* kCoinText = "Prefabs/CoinText";

// --- Block look ---------------------------------------------------------------------------------
// The block art is 200 × 200 px at 100 px a unit: a 2 × 2 unit block, so a cell of 2 units
// (maps of up to five rows) draws it at scale 1.
constexpr float kBlockSize = 2.0f;
// The collider is as tall as the cell, so a column stacks exactly on the cell grid (Box2D adds a
// skin of 0.01 around polygons), but narrower, so neighbours never rub and jam each other.
constexpr glm::vec2 kBlockCollider{kBlockSize * 0.9f, kBlockSize - 0.02f};
constexpr float kBlockGravityScale = 3.0f;
// Drawing order within the world's default layer: blocks, then their labels, then what they carry.
constexpr int kOrderBlock = 10;
constexpr int kOrderLabel = 12;
static_assert(kOrderBlock < FloatingLabels::kDamageOrder && FloatingLabels::kDamageOrder < kOrderLabel,
              "a damage label goes over the blocks and under their numbers");
constexpr int kOrderDiamond = 13;
// The number: about a third of the block high, as wide as the inner face of the art at most,
// white with a dark rim so that it reads on every band (BlockLabelLook).
constexpr float kLabelCharacterSize = 0.5f;
constexpr float kLabelMaxWidth = 1.5f;

// --- Pool sizes (the largest shipped map holds 48 blocks; 40 of them can be capped) --------------
constexpr int kNormalBlocks = 56;
constexpr int kTopBlocks = 24;
constexpr int kDiamonds = 4;
constexpr int kCoinTexts = 24;
constexpr int kBulletHits = 12;
constexpr int kMuzzleFlashes = 6;
constexpr int kTouchMarkers = 8;
constexpr int kSplits = 2;
constexpr int kUpgradeArrows = 4;

TextMesh* AddLabel(GameObject& parent, const char* name, int order, const glm::vec3& at) {
    GameObject* o = Child(&parent, name, at);
    auto* t = o->AddComponent<TextMesh>();
    t->SetCharacterSize(kLabelCharacterSize);
    t->SetAnchor(TextAnchor::MiddleCenter);
    t->SetAlignment(TextAlign::Center);
    t->SetColor(BlockLabelLook::kFill);
    t->SetOutline(BlockLabelLook::kRim, BlockLabelLook::kRimWidth);
    t->SetSortingOrder(order);
    return t;
}

void BuildBlock(GameObject& root, EnemyType type) {
    root.SetTag("Enemy");
    SpriteRenderer* sprite =
        AddSprite(root, type == EnemyType::Top ? "Textures/TopEnemyColor/1a" : "Textures/EnemyColor/1", kOrderBlock);
    sprite->SetSize(glm::vec2(kBlockSize));
    auto* body = root.AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Dynamic);
    body->SetGravityScale(kBlockGravityScale);
    auto* box = root.AddComponent<BoxCollider2D>();
    box->SetSize(kBlockCollider);
    box->SetFriction(0.6f);
    auto* enemy = root.AddComponent<NormalEnemy>();
    enemy->enemyType = type;
    enemy->_renderer = sprite;
    enemy->rigid = body;
    enemy->labelCharacterSize = kLabelCharacterSize;
    enemy->labelMaxWidth = kLabelMaxWidth;
    // Top blocks carry a cap in the upper part of their art; their number sits a little lower.
    const float labelY = type == EnemyType::Top ? -0.15f : 0.0f;
    enemy->textValue = AddLabel(root, "Text", kOrderLabel, glm::vec3(0.0f, labelY, -0.02f));
}

void BuildDiamond(GameObject& root) {
    AddSprite(root, "Textures/Pickups/diamond", kOrderDiamond)->SetSize(glm::vec2(1.1f));
}

void BuildCoinText(GameObject& root) {
    auto* label = root.AddComponent<TextMesh>();
    label->SetAnchor(TextAnchor::MiddleCenter);
    label->SetAlignment(TextAlign::Center);
    label->SetOutline(BlockLabelLook::kRim, BlockLabelLook::kRimWidth);
    label->SetSortingOrder(FloatingLabels::kCoinOrder);
    auto* coin = root.AddComponent<CoinText>();
    coin->textCoin = label;
}

// --- Effects: short particle bursts that switch themselves off ---------------------------------
struct EffectLook {
    const char* name;
    const char* sprite;
    Color start;
    Color end;
    int count;       // particles of the burst
    float lifetime;  // seconds
    float speed;     // world units per second
    float size;      // world units
    float gravity;   // scale of the world's gravity
};

// One row a look, so the looks read as a table.
// clang-format off
const EffectLook kEffectLooks[] = {
    // Block destroyed by a hit: shards of a bright block flying out and dropping.
    {"normal_particle", "Textures/Effects/shard", {1.0f, 0.95f, 0.7f, 1.0f}, {1.0f, 0.6f, 0.2f, 0.0f}, 14, 0.6f, 6.0f, 0.45f, 1.2f},
    // Block cleared with the grid: grey dust puffing up.
    {"static_particle", "Textures/Effects/smoke", {0.85f, 0.85f, 0.9f, 0.9f}, {0.6f, 0.6f, 0.65f, 0.0f}, 8, 0.5f, 2.5f, 0.9f, -0.1f},
    // Bonus block cleared: golden sparkles.
    {"bonus_particle", "Textures/Effects/star", {1.0f, 0.9f, 0.3f, 1.0f}, {1.0f, 0.7f, 0.1f, 0.0f}, 12, 0.7f, 4.0f, 0.5f, 0.3f},
    // The split pool: nothing takes from it.
    {"split_particle", "Textures/Effects/spark", {1.0f, 1.0f, 0.7f, 1.0f}, {1.0f, 0.5f, 0.1f, 0.0f}, 8, 0.4f, 5.0f, 0.4f, 0.0f},
};
// clang-format on

constexpr int kOrderEffect = 20;

void BuildEffect(GameObject& root, const EffectLook& look) {
    ParticleSystem* ps = AddOneShot(root, 0.1f, kOrderEffect);
    ps->bursts = {{0.0f, look.count}};
    ps->startLifetime = {look.lifetime * 0.7f, look.lifetime};
    ps->startSpeed = {look.speed * 0.5f, look.speed};
    ps->startSize = {look.size * 0.6f, look.size};
    ps->startColor = look.start;
    ps->gravityModifier = look.gravity;
    ps->shape = ParticleSystem::Shape::Circle;
    ps->shapeRadius = 0.3f;
    ps->colorOverLifetime.keys = {{0.0f, look.start}, {1.0f, look.end}};
    ps->sizeOverLifetime = {1.0f, 0.4f};
    ps->sprite = Resources::LoadSprite(look.sprite);
    EndWhenFinished(root);
}

const Template* Tpl(const std::string& path) { return LoadTemplate(path); }

void BuildBanner(MainGameRefs& refs) {
    GameObject* canvasObject = GameObject::Create("CanvasBossFight");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetSortingOrder(50);  // above the top bar and the panels of the game
    auto* banner = canvasObject->AddComponent<CanvasBossFight>();

    // Play goes on under the banner: it must not swallow the player's touches (images made
    // here let touches through).
    Image* panel = AddImage(canvasObject, "panelBossFight");
    panel->rect()->Stretch();
    panel->SetColor(CanvasBossFight::_color);
    banner->panelBossFight = panel;

    // The red stripe across the screen that carries the text.
    Image* noti = AddImage(&panel->gameObject(), "imgNoti", "Textures/UI/Panels/banner");
    noti->rect()->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    noti->rect()->SetSizeDelta({0.0f, 260.0f});
    noti->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    banner->imgNoti = noti;

    Text* text =
        AddText(&panel->gameObject(), "txtBossFight", 56.0f, TextAnchor::MiddleCenter, Color(1.0f, 0.86f, 0.25f, 1.0f));
    text->rect()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 120.0f});
    banner->txtBossFight = text;

    panel->gameObject().SetActive(false);
    refs.canvasBossFightObject = canvasObject;
    refs.canvasBossFight = banner;
}

}  // namespace

void RegisterGridTemplates() {
    TemplateRegistry::Register(kNormalBlock, [](GameObject& root) { BuildBlock(root, EnemyType::Normal); });
    TemplateRegistry::Register(kTopBlock, [](GameObject& root) { BuildBlock(root, EnemyType::Top); });
    TemplateRegistry::Register(kDiamond, BuildDiamond);
    TemplateRegistry::Register(kCoinText, BuildCoinText);
    for (const EffectLook& look : kEffectLooks) {
        const EffectLook* l = &look;
        TemplateRegistry::Register(std::string(kEffects) + look.name, [l](GameObject& root) { BuildEffect(root, *l); });
    }
}

void BuildGridContent(MainGameRefs& refs) {
    // The block sprites are loaded once per app; a reloaded scene finds the loader still there.
    if (!LoadSpriteEnemy::instance) GameObject::Create("LoadSpriteEnemy")->AddComponent<LoadSpriteEnemy>();

    GameObject* pools = GameObject::Create("ObjectPools");
    refs.pools = pools;
    ObjectPooler* normalPool = AddPool<ObjectPooler>(pools, "EnemyObjectPooler", Tpl(kNormalBlock), kNormalBlocks);
    ObjectPooler* topPool = AddPool<ObjectPooler>(pools, "EnemyTopObjectPooler", Tpl(kTopBlock), kTopBlocks);
    AddPool<DiamondObjectPooler>(pools, "DiamondObjectPooler", Tpl(kDiamond), kDiamonds);
    AddPool<CoinObjectPooler>(pools, "CoinObjectPooler", Tpl(kCoinText), kCoinTexts);
    // The shell, flash and marker templates belong to the weapons.
    AddPool<ParticleBulletHit>(pools, "ParticleBulletHit", Tpl(TemplatePaths::kBulletHit), kBulletHits);
    AddPool<ParticleMuzzleFlashPooler>(pools, "ParticleMuzzleFlashPooler", Tpl(TemplatePaths::kMuzzleFlash),
                                       kMuzzleFlashes);
    AddPool<ParticleTouchObjectPooler>(pools, "ParticleTouchObjectPooler", Tpl(TemplatePaths::kTouchMarker),
                                       kTouchMarkers);
    AddPool<ParticleSplitPooler>(pools, "ParticleSplitPooler", EffectTpl("split_particle"), kSplits);
    // The rising arrow of a purchase is the upgrade strip's.
    AddPool<UpgradeLevelArrowPooler>(pools, "UpgradeLevelArrowPooler", Tpl(TemplatePaths::kUpgradeArrow),
                                     kUpgradeArrows);

    GameObject* blockFx = GameObject::Create("ParticleNormalBlockDestroyPooler", pools);
    auto* blockEffects = blockFx->AddComponent<ParticleNormalBlockDestroyPooler>();
    blockEffects->normalParticle = EffectTpl("normal_particle");
    blockEffects->staticParticle = EffectTpl("static_particle");
    blockEffects->bonusParticle = EffectTpl("bonus_particle");

    // The item effects and the napalm fires are the items' (ItemsContent).

    // The ground pieces of the background, handed out in turn; the pool stands on the ground
    // line, where the platform generator lays them.
    GameObject* groundObject = GameObject::Create("GroundObjectPooler", pools);
    groundObject->transform().SetLocalPosition(glm::vec3(0.0f, MainGameLayout::kGroundTopY, 0.0f));
    auto* ground = groundObject->AddComponent<GroundObjectPooler>();
    ground->listPooledObject.assign(MainGameLayout::kGroundPieces, Tpl(TemplatePaths::kGroundPiece));
    refs.groundPool = ground;

    // The shell pool is chosen by the controller at start (ChangeObjectPool); the items fill in
    // their pools.
    refs.poolerManager = GameObject::Create("PoolerManager", pools)->AddComponent<PoolerManager>();

    GameObject* gridObject = GameObject::Create("DynamicGrid", refs.world);
    gridObject->transform().SetPosition(MainGameLayout::kGridStart);
    auto* grid = gridObject->AddComponent<DynamicGrid>();
    grid->enemyObjectPooler = normalPool;
    grid->enemyTopObjectPooler = topPool;
    grid->cellSpriteOdd = Resources::LoadSprite("Textures/EnemyColor/1");
    grid->cellSpriteBonus = Resources::LoadSprite("Textures/Blocks/bonus");
    grid->cellSpriteBonusTop = Resources::LoadSprite("Textures/Blocks/bonus_top");
    grid->cellSpriteStatic = Resources::LoadSprite("Textures/Blocks/static");
    refs.grid = gridObject;
    refs.dynamicGrid = grid;

    BuildBanner(refs);

    // The scene's progress bar: nothing fills it.
    GameObject::Create("ProgressbarController")->AddComponent<ProgressbarController>();
}
