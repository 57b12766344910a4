// The shell pool follows the tank: tank 1 has its own pool template, every other count the
// second one; the old pool goes away.
#include <gtest/gtest.h>

#include "grid/ObjectPooler.h"
#include "grid/PoolerManager.h"
#include "platform/object/GameObject.h"
#include "platform/object/Template.h"
#include "support/TestHarness.h"
#include "platform/object/World.h"

namespace {

// Makes sure both tank pool templates exist before a test, and afterwards removes only those it
// registered itself. The registry is reached through static calls and outlives a single test, so
// templates that were already there must stay.
class PoolerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* path : {kTank1, kTank2}) {
            // The answers are stored in the order tank 1, tank 2, and TearDown relies on that
            // order for its indices 0 and 1.
            hadTemplate_.push_back(TemplateRegistry::Has(path));
            if (!hadTemplate_.back())
                TemplateRegistry::Register(path, [](GameObject& root) {
                    auto* p = root.AddComponent<ObjectPooler>();
                    // The pool keeps this pointer after the builder has returned, so the shell
                    // template is a function-local static and not a local variable.
                    p->pooledObject = &Shell();
                    p->pooledAmount = 2;
                });
        }
    }
    void TearDown() override {
        if (!hadTemplate_[0]) TemplateRegistry::Unregister(kTank1);
        if (!hadTemplate_[1]) TemplateRegistry::Unregister(kTank2);
    }
    static const Template& Shell() {
        static const Template shell("Tests/Shell", [](GameObject&) {});
        return shell;
    }
    static constexpr const char* kTank1 = "Prefabs/ObjectPools/object_pool_tank1";
    static constexpr const char* kTank2 = "Prefabs/ObjectPools/object_pool_tank2";
    std::vector<bool> hadTemplate_;
};

TEST_F(PoolerManagerTest, ChangeObjectPoolReplacesTheShellPool) {
    TestHarness h;
    World& w = h.world();
    w.BeginBuild();
    auto* m = GameObject::Create("pool_manager")->AddComponent<PoolerManager>();
    w.EndBuild();
    ASSERT_EQ(PoolerManager::instance, m);

    m->ChangeObjectPool(1);
    ASSERT_NE(m->projectilePooler, nullptr);
    EXPECT_EQ(m->projectilePooler->gameObject().name(), "object_pool_tank1");
    EXPECT_EQ(m->projectilePooler->gameObject().parent(), &m->gameObject());
    // Two is the amount set in SetUp. A template that was registered beforehand has to use the
    // same amount for this to hold.
    EXPECT_EQ(m->projectilePooler->pooledAmount, 2);
    // A handle is kept because the object is about to be destroyed: it then tests false, where a
    // raw pointer would dangle.
    Handle<GameObject> old = m->projectilePooler->gameObject().handle();

    for (int tank : {2, 3}) {
        m->ChangeObjectPool(tank);
        ASSERT_NE(m->projectilePooler, nullptr);
        EXPECT_EQ(m->projectilePooler->gameObject().name(), "object_pool_tank2") << tank;
        EXPECT_EQ(m->projectilePooler->transform().position(), glm::vec3(0.0f));
    }
    h.RunFrame();  // destruction takes effect at the end of the frame
    EXPECT_FALSE(old);
    // After changes to tanks 1, 2 and 3 a single child is left, so the pools that were replaced do
    // not pile up under the manager.
    EXPECT_EQ(m->gameObject().transform().childCount(), 1u);
}

}  // namespace
