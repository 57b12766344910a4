// Pools found by name: the registry hands out handles, the pools' `instance` follows it.
#include <gtest/gtest.h>

#include "grid/CoinObjectPooler.h"
#include "grid/ObjectPooler.h"
#include "grid/PoolRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "support/TestHarness.h"

namespace {
const Template& Label() {
    static const Template label("Tests/PoolLabel", [](GameObject&) {});
    return label;
}
template <class P>
P* MakePool(const char* objectName) {
    GameObject* go = GameObject::Create(objectName);
    auto* pool = go->AddComponent<P>();
    pool->pooledObject = &Label();
    pool->pooledAmount = 1;
    return pool;
}
}  // namespace

TEST(PoolRegistry, FindsPoolsByNameAndForgetsThemWhenTheyGo) {
    TestHarness h;
    World& w = h.world();
    w.BeginBuild();
    ObjectPooler* blocks = MakePool<ObjectPooler>("EnemyObjectPooler");
    // A pool the game calls by class is known by its class's name, whatever its object's.
    CoinObjectPooler* coins = MakePool<CoinObjectPooler>("Labels");
    w.EndBuild();
    h.RunFrame();

    EXPECT_EQ(PoolRegistry::Find("EnemyObjectPooler").Get(), blocks);
    EXPECT_EQ(PoolRegistry::Find("Labels").Get(), nullptr);
    EXPECT_EQ(PoolRegistry::Find("CoinObjectPooler").Get(), coins);
    EXPECT_EQ(CoinObjectPooler::instance.Get(), coins);
    EXPECT_EQ(PoolRegistry::Find("nothing").Get(), nullptr);

    // Under one name the last to register wins; the older one leaving takes nothing away.
    w.BeginBuild();
    CoinObjectPooler* second = MakePool<CoinObjectPooler>("MoreLabels");
    w.EndBuild();
    h.RunFrame();
    EXPECT_EQ(CoinObjectPooler::instance.Get(), second);
    Destroy(&coins->gameObject());
    h.RunFrame();
    EXPECT_EQ(CoinObjectPooler::instance.Get(), second);

    Destroy(&second->gameObject());
    Destroy(&blocks->gameObject());
    h.RunFrame();
    EXPECT_EQ(CoinObjectPooler::instance.Get(), nullptr);
    EXPECT_FALSE(PoolRegistry::Find("EnemyObjectPooler"));
}
