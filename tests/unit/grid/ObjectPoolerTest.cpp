// Pools: growth by one copy, reuse of the first free copy, the named pools and the ground cycle.
#include <gtest/gtest.h>

#include <vector>

#include "grid/GroundObjectPooler.h"
#include "grid/ObjectPooler.h"
#include "grid/ParticleNormalBlockDestroyPooler.h"
#include "grid/ParticleObjectPooler.h"
#include "platform/object/GameObject.h"
#include "support/LogCapture.h"
#include "platform/object/Template.h"
#include "support/TestHarness.h"
#include "platform/object/World.h"

namespace {

// The builder adds nothing, so a copy is a bare object. A pool keeps only a pointer to its
// template, which therefore has to live for as long as the pool may still grow.
Template Plain(const char* path) {
    return Template(path, [](GameObject&) {});
}

template <class P>
P* MakePool(World& w, const char* name, const Template* tpl, int amount) {
    w.BeginBuild();
    GameObject* o = GameObject::Create(name);
    P* p = o->AddComponent<P>();
    // The template and the amount are set before EndBuild, so they are in place when the pool
    // fills itself. The callers find the copies ready on return and never call CreatePool.
    p->pooledObject = tpl;
    p->pooledAmount = amount;
    w.EndBuild();
    return p;
}

TEST(ObjectPooler, CreatesDeactivatedChildrenAndGrowsByOne) {
    TestHarness h;
    Template tpl = Plain("Tests/Shell");
    ObjectPooler* empty = MakePool<ObjectPooler>(h.world(), "empty", &tpl, 0);
    EXPECT_EQ(empty->pooledAmount, 0);
    GameObject* first = empty->GetPooledObject();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->activeSelf()) << "a copy is handed out inactive";
    EXPECT_EQ(empty->pooledAmount, 1);
    // Asking does not reserve a copy. Only SetActive(true) marks it as taken, so a caller that
    // asks twice without activating gets one object for both.
    EXPECT_EQ(empty->GetPooledObject(), first) << "without an activation the same copy comes back";

    ObjectPooler* pool = MakePool<ObjectPooler>(h.world(), "pool", &tpl, 3);
    ASSERT_EQ(pool->pooledObjects.size(), 3u);
    for (GameObject* c : pool->pooledObjects) {
        EXPECT_FALSE(c->activeSelf());
        EXPECT_EQ(c->parent(), &pool->gameObject());
    }
    EXPECT_TRUE(pool->IsAllObjectDisable());
    std::vector<GameObject*> taken;
    for (int i = 0; i < 3; ++i) {
        GameObject* c = pool->GetPooledObject();
        c->SetActive(true);
        taken.push_back(c);
    }
    // Each copy was activated before the next request, so the search from the front moves on by
    // one each time and the order matches the pool's own list.
    EXPECT_EQ(taken, pool->pooledObjects);
    EXPECT_FALSE(pool->IsAllObjectDisable());
    // All three copies are active now, so this request has to grow the pool from 3 to 4, with the
    // new copy at the end of the list and under the pool like the others.
    GameObject* fourth = pool->_GetPooledObject();
    EXPECT_EQ(pool->pooledAmount, 4);
    EXPECT_EQ(fourth, pool->pooledObjects[3]);
    EXPECT_EQ(fourth->parent(), &pool->gameObject());
    fourth->SetActive(true);
    // The fourth copy is active by now, which makes taken[1] the only free one. Reusing it must
    // leave the amount at 4.
    taken[1]->SetActive(false);
    EXPECT_EQ(pool->GetPooledObject(), taken[1]) << "the first free copy, not the newest";
    EXPECT_EQ(pool->pooledAmount, 4);

    // A copy under a deactivated parent is not in use either (a block cleared with its diamond).
    GameObject* holder = GameObject::Create("holder");
    // The copy's own flag is on and only its parent is off, so the pool has to judge by the state
    // in the hierarchy. It also has to find the copy through its list, since it is no longer a
    // child of the pool.
    taken[1]->SetActive(true);
    taken[1]->transform().SetParent(&holder->transform());
    holder->SetActive(false);
    EXPECT_EQ(pool->GetPooledObject(), taken[1]);
}

TEST(ObjectPooler, NamedBlockEffectsGrowPerNameAndRefuseUnknownNames) {
    TestHarness h;
    Template normal = Plain("Tests/normal"), stat = Plain("Tests/static"), bonus = Plain("Tests/bonus");
    World& w = h.world();
    w.BeginBuild();
    auto* p = GameObject::Create("fx")->AddComponent<ParticleNormalBlockDestroyPooler>();
    p->normalParticle = &normal;
    p->staticParticle = &stat;
    p->bonusParticle = &bonus;
    w.EndBuild();
    EXPECT_EQ(ParticleNormalBlockDestroyPooler::instance, p);
    // Two copies for each of the three names. The count is asserted because the loop below indexes
    // all six.
    ASSERT_EQ(p->pooledAmount, 6);
    const char* names[] = {"normal_particle", "normal_particle", "static_particle",
                           "static_particle", "bonus_particle",  "bonus_particle"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p->pooledObjects[i]->name(), names[i]);

    GameObject* s1 = p->GetPooledObject("static_particle");
    EXPECT_EQ(s1, p->pooledObjects[2]);
    s1->SetActive(true);
    GameObject* s2 = p->GetPooledObject("static_particle");
    EXPECT_EQ(s2, p->pooledObjects[3]);
    s2->SetActive(true);
    // Both static copies are in use, so a seventh object is made although the bonus copies are
    // still free. It goes to the end of the list, behind the bonus pair, so equal names do not
    // stay side by side and a lookup must go by name.
    GameObject* s3 = p->GetPooledObject("static_particle");
    ASSERT_NE(s3, nullptr);
    EXPECT_EQ(s3->name(), "static_particle");
    EXPECT_EQ(p->pooledAmount, 7);
    EXPECT_EQ(p->pooledObjects.back(), s3);

    EXPECT_EQ(p->GetPooledObject("other"), nullptr);
    EXPECT_EQ(p->pooledAmount, 7) << "an unknown name creates nothing";
}

TEST(ObjectPooler, ItemEffectsUseTheBaseTemplateForTheSplitEffect) {
    TestHarness h;
    Template split = Plain("Tests/split"), item = Plain("Tests/item");
    World& w = h.world();
    w.BeginBuild();
    auto* p = GameObject::Create("items_fx")->AddComponent<ParticleObjectPooler>();
    p->pooledObject = &split;
    p->item1Particle = p->item2Particle = p->item3Particle = p->item4Particle = &item;
    p->item5Particle = p->item6Particle = p->item8Particle = &item;
    w.EndBuild();
    EXPECT_EQ(ParticleObjectPooler::instance, p);
    // The sum is 26: the split effect and the seven item effects, each with its own starting
    // number.
    EXPECT_EQ(p->pooledAmount, 2 + 2 + 4 + 5 + 7 + 4 + 1 + 1);
    EXPECT_EQ(p->pooledObjects.front()->name(), "item2_particle_split");
    EXPECT_EQ(p->GetPooledObject("item7_particle"), nullptr) << "item 7 has no effect";
    GameObject* six = p->GetPooledObject("item6_particle");
    ASSERT_NE(six, nullptr);
    six->SetActive(true);
    // One activation is enough to use up this name, so it started with a single copy and the
    // second request takes the total from 26 to 27.
    GameObject* more = p->GetPooledObject("item6_particle");
    ASSERT_NE(more, nullptr);
    EXPECT_NE(more, six);
    EXPECT_EQ(p->pooledAmount, 27);
}

TEST(ObjectPooler, GroundPiecesComeInAFixedCycle) {
    TestHarness h;
    Template a = Plain("Tests/a"), b = Plain("Tests/b"), c = Plain("Tests/c");
    World& w = h.world();
    w.BeginBuild();
    auto* p = GameObject::Create("ground")->AddComponent<GroundObjectPooler>();
    p->listPooledObject = {&a, &b, &c};
    w.EndBuild();
    EXPECT_EQ(GroundObjectPooler::instance, p);
    ASSERT_EQ(p->pooledAmount, 3);
    std::vector<GameObject*> got;
    // Seven requests go twice round the three pieces and one step further, so request i returns
    // piece i % 3 and the last one, 6, returns piece 0 again. From the fourth request on, the
    // piece handed out is still active, which in the other pools would have made a new copy.
    for (int i = 0; i < 7; ++i) {
        got.push_back(p->GetPooledObject());
        got.back()->SetActive(true);  // in use or not, the cycle goes on
    }
    const auto& o = p->pooledObjects;
    EXPECT_EQ(got, (std::vector<GameObject*>{o[0], o[1], o[2], o[0], o[1], o[2], o[0]}));
}

}  // namespace
