#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/object/SceneInstance.h"

namespace {

// Writes what its own hooks see of Solo::instance, so the test can tell when it was bound.
class Solo : public SceneInstance<Solo> {
public:
    explicit Solo(std::vector<std::string>& seen) : seen_(seen) {}
    void Awake() override { seen_.push_back(instance == this ? "Awake: bound" : "Awake: unbound"); }
    void OnDestroy() override { seen_.push_back(instance == this ? "OnDestroy: bound" : "OnDestroy: unbound"); }

private:
    std::vector<std::string>& seen_;
};

// A base that is itself a component with its own binding hook in the chain, and a subclass that
// reaches the base's instance.
class PoolBase : public Component {
public:
    void Awake() override { ++awakes; }
    int awakes = 0;
};
class NamedPool : public SceneInstance<NamedPool, PoolBase> {};
class SpecialPool : public NamedPool {};

class SceneInstanceTest : public EngineTest {
protected:
    void TearDown() override { world().DestroyAll(false); }
    std::vector<std::string> seen;
};

TEST_F(SceneInstanceTest, BoundFromJustBeforeAwakeToJustAfterOnDestroy) {
    GameObject* o = GameObject::Create("solo");
    Solo* solo = o->AddComponent<Solo>(seen);
    EXPECT_EQ(Solo::instance, solo);

    Destroy(o);
    EXPECT_EQ(Solo::instance, solo) << "still there for the rest of the frame";
    Frames();
    EXPECT_EQ(Solo::instance, nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"Awake: bound", "OnDestroy: bound"}));
}

TEST_F(SceneInstanceTest, TheLastCopyToWakeWinsAndAnOlderOneLeavesItInPlace) {
    GameObject* first = GameObject::Create("first");
    first->AddComponent<Solo>(seen);
    GameObject* second = GameObject::Create("second");
    Solo* later = second->AddComponent<Solo>(seen);
    EXPECT_EQ(Solo::instance, later);

    Destroy(first);
    Frames();
    EXPECT_EQ(Solo::instance, later);

    Destroy(later);  // the component alone, its object stays
    Frames();
    EXPECT_EQ(Solo::instance, nullptr);
}

TEST_F(SceneInstanceTest, AnObjectCreatedInactiveHasNoInstanceUntilActivated) {
    GameObject* o = GameObject::Create("hidden");
    o->SetActive(false);
    Solo* solo = o->AddComponent<Solo>(seen);
    EXPECT_EQ(Solo::instance, nullptr);

    // Never woken: destroying it runs no OnDestroy and leaves another copy alone.
    GameObject* other = GameObject::Create("other");
    Solo* live = other->AddComponent<Solo>(seen);
    GameObject* neverWoken = GameObject::Create("never");
    neverWoken->SetActive(false);
    neverWoken->AddComponent<Solo>(seen);
    Destroy(neverWoken);
    Frames();
    EXPECT_EQ(Solo::instance, live);

    o->SetActive(true);
    EXPECT_EQ(Solo::instance, solo);
    EXPECT_EQ(seen, (std::vector<std::string>{"Awake: bound", "Awake: bound"}));
}

TEST_F(SceneInstanceTest, WorksOnAComponentBaseAndCoversSubclasses) {
    GameObject* o = GameObject::Create("pools");
    SpecialPool* pool = o->AddComponent<SpecialPool>();
    EXPECT_EQ(NamedPool::instance, pool);
    EXPECT_EQ(SpecialPool::instance, pool);
    EXPECT_EQ(pool->awakes, 1) << "the base's own Awake still runs";
    Destroy(o);
    Frames();
    EXPECT_EQ(NamedPool::instance, nullptr);
}

}  // namespace
