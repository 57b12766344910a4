// World and local values through the parent chain.
#include "EngineTestSupport.h"

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(EngineTest, WorldValuesFollowTheParentChain) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", p);
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetLocalEulerAngles({0, 0, 90});
    p->transform().SetLocalScale({2, 2, 1});
    c->transform().SetLocalPosition({1, 0, 0});
    ExpectNear(c->transform().position(), {10, 2, 0});
    EXPECT_NEAR(c->transform().eulerAngles().z, 90.0f, 1e-4f);
    ExpectNear(c->transform().lossyScale(), {2, 2, 1});
    ExpectNear(p->transform().right(), {0, 1, 0});

    c->transform().SetPosition({10, -4, 0});
    ExpectNear(c->transform().localPosition(), {-2, 0, 0});
    c->transform().SetEulerAngles({0, 0, 45});
    EXPECT_NEAR(c->transform().localEulerAngles().z, -45.0f, 1e-4f);
    EXPECT_NEAR(c->transform().eulerAngles().z, 45.0f, 1e-4f);

    // Moving the parent moves the cached world values of the child.
    p->transform().SetPosition({0, 0, 0});
    ExpectNear(c->transform().position(), {0, -4, 0});
}

TEST_F(EngineTest, KeptWorldAnglesAndScaleFollowChangesAnywhereAbove) {
    // World angles and scale are kept between reads; a change to any ancestor, made while the
    // child is up to date or while the ancestor itself is still out of date, must reach them.
    GameObject* g = GameObject::Create("g");
    GameObject* p = GameObject::Create("p", g);
    GameObject* c = GameObject::Create("c", p);
    c->transform().SetLocalEulerAngles({0, 0, 10});
    EXPECT_NEAR(c->transform().eulerAngles().z, 10.0f, 1e-4f);
    ExpectNear(c->transform().lossyScale(), {1, 1, 1});

    g->transform().SetLocalScale({3, 3, 1});
    g->transform().SetLocalEulerAngles({0, 0, 20});
    ExpectNear(c->transform().lossyScale(), {3, 3, 1});
    EXPECT_NEAR(c->transform().eulerAngles().z, 30.0f, 1e-4f);

    p->transform().SetLocalScale({0.5f, 2, 1});  // p was brought up to date by the child's read
    g->transform().SetLocalEulerAngles({0, 0, 50});
    ExpectNear(p->transform().lossyScale(), {1.5f, 6, 1});
    g->transform().SetLocalScale({1, 1, 1});  // g dirty again, c still dirty from before
    ExpectNear(c->transform().lossyScale(), {0.5f, 2, 1});
    EXPECT_NEAR(c->transform().eulerAngles().z, 60.0f, 1e-4f);

    // The local rotation is kept for its angles: turning back gives the first result again.
    c->transform().SetLocalEulerAngles({0, 0, -50});
    EXPECT_NEAR(c->transform().eulerAngles().z, 0.0f, 1e-4f);
    c->transform().SetLocalEulerAngles({0, 0, 10});
    EXPECT_NEAR(c->transform().eulerAngles().z, 60.0f, 1e-4f);
}

TEST_F(EngineTest, ScaleAskedOfAMovedTransformFollowsLaterChangesAbove) {
    // Physics asks a moved shell for its scale before anything brings its world matrix up to
    // date. A change above it after that stops at the first transform already out of date, so
    // what was worked out then must not be kept.
    GameObject* g = GameObject::Create("g");
    GameObject* p = GameObject::Create("p", g);
    GameObject* c = GameObject::Create("c", p);
    Transform& t = c->transform();
    ExpectNear(t.position(), {0, 0, 0});  // everything up to date
    t.SetLocalPosition({1, 0, 0});
    ExpectNear(t.lossyScale(), {1, 1, 1});
    g->transform().SetLocalScale({2, 3, 1});
    ExpectNear(t.lossyScale(), {2, 3, 1});
    p->transform().SetLocalScale({0.5f, 1, 1});
    t.SetParent(&g->transform(), false);  // reparented: only g's scale is above it now
    ExpectNear(t.lossyScale(), {2, 3, 1});
    t.SetParent(&p->transform(), false);
    ExpectNear(t.lossyScale(), {1, 3, 1});
    ExpectNear(t.position(), {1, 0, 0});  // and kept once up to date
    g->transform().SetLocalScale({4, 4, 1});
    ExpectNear(t.lossyScale(), {2, 4, 1});
}

TEST_F(EngineTest, ReparentingKeepsWorldRotationAndScale) {
    GameObject* a = GameObject::Create("a");
    a->transform().SetLocalEulerAngles({0, 0, 30});
    a->transform().SetLocalScale({2, 2, 2});
    GameObject* c = GameObject::Create("c");
    c->transform().SetPosition({3, 4, 0});
    c->transform().SetLocalEulerAngles({0, 0, 50});
    c->transform().SetParent(&a->transform());
    ExpectNear(c->transform().position(), {3, 4, 0});
    EXPECT_NEAR(c->transform().eulerAngles().z, 50.0f, 1e-3f);
    EXPECT_NEAR(c->transform().localEulerAngles().z, 20.0f, 1e-3f);
    ExpectNear(c->transform().localScale(), {0.5f, 0.5f, 0.5f});
    c->transform().SetParent(&a->transform());  // same parent: nothing changes
    c->transform().SetParent(nullptr, false);
    ExpectNear(c->transform().localScale(), {0.5f, 0.5f, 0.5f});
}

TEST_F(EngineTest, ChildrenKeepTheirOrder) {
    GameObject* grid = GameObject::Create("grid");
    GameObject* a = GameObject::Create("a", grid);
    GameObject* b = GameObject::Create("b", grid);
    GameObject* c = GameObject::Create("c", grid);
    Transform& g = grid->transform();
    ASSERT_EQ(g.childCount(), 3u);
    EXPECT_EQ(&g.GetChild(1)->gameObject(), b);
    c->transform().SetSiblingIndex(0);
    EXPECT_EQ(&g.GetChild(0)->gameObject(), c);
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1u);
    c->transform().SetAsLastSibling();
    EXPECT_EQ(&g.GetChild(2)->gameObject(), c);
    EXPECT_EQ(g.Find("b"), &b->transform());
    // No loops in the hierarchy.
    grid->transform().SetParent(&a->transform());
    EXPECT_EQ(grid->parent(), nullptr);
    Destroy(b);
    Frames(1);
    EXPECT_EQ(g.childCount(), 2u);
}

TEST_F(EngineTest, ScaledToNothingParentStillPlacesChildren) {
    GameObject* p = GameObject::Create("p");
    p->transform().SetPosition({5, 5, 0});
    p->transform().SetLocalScale(glm::vec3(0));
    GameObject* c = GameObject::Create("c", p);
    c->transform().SetPosition({6, 5, 0});  // no crash, no NaN
    EXPECT_FALSE(std::isnan(c->transform().localPosition().x));
}

}  // namespace
