#pragma once
// A bare engine with one grid node and its two block pools, for tests of the grid's own rules.
// Blocks are NormalEnemy objects without art or physics unless a test adds them.
#include <memory>
#include <string>

#include "grid/DynamicGrid.h"
#include "grid/NormalEnemy.h"
#include "grid/ObjectPooler.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/TestHarness.h"
#include "platform/World.h"

struct GridTestWorld {
    TestHarness harness;
    Template normalBlock{"Tests/NormalBlock", [](GameObject& root) { root.AddComponent<NormalEnemy>(); }};
    Template topBlock{"Tests/TopBlock", [](GameObject& root) {
                          root.AddComponent<NormalEnemy>()->enemyType = EnemyType::Top;
                      }};
    GameObject* gridObject = nullptr;
    DynamicGrid* grid = nullptr;
    ObjectPooler* normalPool = nullptr;
    ObjectPooler* topPool = nullptr;

    explicit GridTestWorld(int poolSize = 4) {
        World& w = harness.world();
        w.BeginBuild();
        GameObject* pools = GameObject::Create("pools");
        GameObject* np = GameObject::Create("enemy_pool", pools);
        normalPool = np->AddComponent<ObjectPooler>();
        normalPool->pooledObject = &normalBlock;
        normalPool->pooledAmount = poolSize;
        GameObject* tp = GameObject::Create("enemy_top_pool", pools);
        topPool = tp->AddComponent<ObjectPooler>();
        topPool->pooledObject = &topBlock;
        topPool->pooledAmount = poolSize;
        gridObject = GameObject::Create("grid");
        gridObject->transform().SetPosition(glm::vec3(17.5f, -2.15f, 0.0f));
        grid = gridObject->AddComponent<DynamicGrid>();
        grid->enemyObjectPooler = normalPool;
        grid->enemyTopObjectPooler = topPool;
        w.EndBuild();
    }
};
