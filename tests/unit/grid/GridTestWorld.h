#pragma once
// A bare engine with one grid node, its two block pools, the diamond pool, the block-effect pool
// and (disabled, so that it never starts its own level) a game controller whose level and flags
// the tests set. Blocks are NormalEnemy objects without physics; each carries a sprite renderer
// and a number label so that the sprite and text rules can be seen.
#include <memory>
#include <string>
#include <vector>

#include "flow/GameController.h"
#include "grid/DiamondObjectPooler.h"
#include "grid/DynamicGrid.h"
#include "grid/NormalEnemy.h"
#include "grid/ObjectPooler.h"
#include "grid/ParticleNormalBlockDestroyPooler.h"
#include "platform/store/AppPaths.h"
#include "platform/object/GameObject.h"
#include "platform/render/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/object/Template.h"
#include "support/TestHarness.h"
#include "platform/render/TextMesh.h"
#include "platform/object/World.h"

inline void BuildTestBlock(GameObject& root, EnemyType type) {
    root.SetTag("Enemy");
    auto* e = root.AddComponent<NormalEnemy>();
    e->enemyType = type;
    e->_renderer = root.AddComponent<SpriteRenderer>();
    GameObject* label = GameObject::Create("Text", &root);
    e->textValue = label->AddComponent<TextMesh>();
}

struct GridTestWorld {
    TestHarness harness;
    Template normalBlock{"Tests/NormalBlock", [](GameObject& root) { BuildTestBlock(root, EnemyType::Normal); }};
    Template topBlock{"Tests/TopBlock", [](GameObject& root) { BuildTestBlock(root, EnemyType::Top); }};
    Template diamond{"Tests/Diamond", [](GameObject&) {}};
    Template effect{"Tests/Effect", [](GameObject&) {}};
    GameObject* gridObject = nullptr;
    DynamicGrid* grid = nullptr;
    ObjectPooler* normalPool = nullptr;
    ObjectPooler* topPool = nullptr;
    DiamondObjectPooler* diamonds = nullptr;
    ParticleNormalBlockDestroyPooler* effects = nullptr;
    GameController* controller = nullptr;
    GameObject* diamondTarget = nullptr;
    // Sixteen distinct sprites per set, so a test can tell which band a block shows.
    std::vector<std::shared_ptr<Sprite>> normalSprites, topSprites;

    explicit GridTestWorld(bool withController = true, int poolSize = 4) {
        World& w = harness.world();
        w.BeginBuild();
        if (withController) {
            GameObject* gc = GameObject::Create("GameController");
            controller = gc->AddComponent<GameController>();
            controller->SetEnabled(false);
            diamondTarget = GameObject::Create("DiamondIcon");
            diamondTarget->transform().SetPosition(glm::vec3(30.0f, 11.0f, 0.0f));
            controller->diamondImagePos = &diamondTarget->transform();
        }
        GameObject* pools = GameObject::Create("pools");
        normalPool = MakePool(pools, "enemy_pool", &normalBlock, poolSize);
        topPool = MakePool(pools, "enemy_top_pool", &topBlock, poolSize);
        GameObject* d = GameObject::Create("diamond_pool", pools);
        diamonds = d->AddComponent<DiamondObjectPooler>();
        diamonds->pooledObject = &diamond;
        diamonds->pooledAmount = 2;
        GameObject* fx = GameObject::Create("block_fx", pools);
        effects = fx->AddComponent<ParticleNormalBlockDestroyPooler>();
        effects->normalParticle = effects->staticParticle = effects->bonusParticle = &effect;
        gridObject = GameObject::Create("grid");
        gridObject->transform().SetPosition(glm::vec3(17.5f, -2.15f, 0.0f));
        grid = gridObject->AddComponent<DynamicGrid>();
        grid->enemyObjectPooler = normalPool;
        grid->enemyTopObjectPooler = topPool;
        w.EndBuild();
        for (int i = 0; i < 16; ++i) {
            normalSprites.push_back(std::make_shared<Sprite>());
            normalSprites.back()->path = "band" + std::to_string(i + 1);
            topSprites.push_back(std::make_shared<Sprite>());
            topSprites.back()->path = "top" + std::to_string(i + 1);
        }
        grid->listCellSprite = normalSprites;
        grid->listTopCellSprite = topSprites;
        grid->cellSpriteStatic = std::make_shared<Sprite>();
        grid->cellSpriteStatic->path = "static";
        grid->cellSpriteBonus = std::make_shared<Sprite>();
        grid->cellSpriteBonus->path = "bonus";
        grid->cellSpriteBonusTop = std::make_shared<Sprite>();
        grid->cellSpriteBonusTop->path = "bonus_top";
    }

    static ObjectPooler* MakePool(GameObject* parent, const char* name, const Template* tpl, int amount) {
        GameObject* o = GameObject::Create(name, parent);
        auto* p = o->AddComponent<ObjectPooler>();
        p->pooledObject = tpl;
        p->pooledAmount = amount;
        return p;
    }

    // Live blocks in child order.
    std::vector<NormalEnemy*> Blocks() const {
        std::vector<NormalEnemy*> out;
        Transform& t = gridObject->transform();
        for (std::size_t i = 0; i < t.childCount(); ++i)
            out.push_back(t.GetChild(i)->gameObject().GetComponent<NormalEnemy>());
        return out;
    }

    // The band (1..16) a block's sprite shows, 0 for another sprite.
    int BandShown(const Enemy& e) const {
        const auto& s = e._renderer->sprite();
        for (int i = 0; i < 16; ++i)
            if (s == normalSprites[i] || s == topSprites[i]) return i + 1;
        return 0;
    }

    bool LabelShown(const Enemy& e) const { return e.textValue->gameObject().activeSelf(); }
};

// Points the resource lookup at the hand-made maps of tests/data/maps while it lives.
struct FixtureAssets {
    FixtureAssets() : previous(AppPaths::AssetsDir()) {
        AppPaths::SetAssetsDir(std::string(IB_TEST_DATA) + "/maps");
        Resources::ClearCache();
    }
    ~FixtureAssets() {
        AppPaths::SetAssetsDir(previous);
        Resources::ClearCache();
    }
    std::filesystem::path previous;
};
