// The exploding item projectiles: the block hit takes the full hit, the blocks around it share
// a smaller amount, the ground shares among all blocks in reach, each block is paid once, a
// static block counts but takes nothing, and every second contact before the projectile is
// switched off is ignored.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "grid/FirePooler.h"
#include "items/AirStrikeProjectile.h"
#include "items/Item5Projectile.h"
#include "items/Item6Projectile.h"
#include "items/Item8Projectile.h"
#include "items/Napalm.h"
#include "items/ParabolProjectile.h"
#include "items/SpliterChainProjectile.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/object/Template.h"
#include "unit/items/ItemTestWorld.h"

namespace {

using Make = std::function<SplashProjectile*(ItemTestWorld&, glm::vec2)>;

template <class P>
Make Of() {
    return [](ItemTestWorld& w, glm::vec2 at) { return w.Projectile<P>(at); };
}

// Neighbours stand 0.6 from the point of impact on a ring (inside radius 1 of every class);
// one more block 30 units away is out of everyone's reach.
std::vector<Enemy*> Ring(ItemTestWorld& w, int count) {
    std::vector<Enemy*> out;
    for (int i = 0; i < count; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        out.push_back(w.Block(glm::vec2(std::cos(a), std::sin(a)) * 0.6f));
    }
    return out;
}

struct DirectCase {
    const char* name;
    Make make;
    int level;
    int neighbours;
    double hitDamage;
    double shareDamage;
    int64_t coins;  // paid in all: (C1 + a × C2) × coef
};

struct GroundCase {
    const char* name;
    Make make;
    int level;
    double damage;  // each of the two blocks in reach
    int64_t coins;  // in all
};

}  // namespace

TEST(SplashProjectile, ADirectHitAndTheShareOfTheBlocksAround) {
    const DirectCase cases[] = {
        // Level 25, coef 3, two neighbours: 15 and 20 coins on the block, 3 and 5 coins around.
        {"missile", Of<ParabolProjectile>(), 25, 2, 15, 3, (20 + 2 * 5) * 3},
        {"split missile", Of<SpliterChainProjectile>(), 1, 2, 12, 3, 50 + 2 * 12},
        {"bomb at level 9", Of<AirStrikeProjectile>(), 9, 2, 30, 7, 30 + 2 * 7},
        {"bomb at level 10", Of<AirStrikeProjectile>(), 10, 2, 60, 15, (60 + 2 * 15) * 2},
        {"napalm", Of<Napalm>(), 1, 2, 100, 25, 100 + 2 * 25},
        {"rocket", Of<Item5Projectile>(), 1, 2, 100, 25, 166 + 2 * 41},
        {"heavy shell", Of<Item6Projectile>(), 1, 6, 400, 33, 600 + 6 * 50},
        {"spare heavy shell", Of<Item8Projectile>(), 20, 6, 1200, 100, (600 + 6 * 50) * 3},
    };
    for (const DirectCase& c : cases) {
        SCOPED_TRACE(c.name);
        ItemTestWorld w(c.level);
        Enemy* hit = w.Block({0.0f, 0.0f});
        const std::vector<Enemy*> around = Ring(w, c.neighbours);
        Enemy* far = w.Block({30.0f, 0.0f});
        SplashProjectile* p = c.make(w, {0.0f, 0.0f});
        w.harness.RunFrame();
        const int64_t coins = w.controller->coin;
        p->OnTriggerEnter2D(ItemTestWorld::ColliderOf(hit));
        EXPECT_EQ(ItemTestWorld::Damage(hit), c.hitDamage);
        for (const Enemy* e : around) EXPECT_EQ(ItemTestWorld::Damage(e), c.shareDamage);
        EXPECT_EQ(ItemTestWorld::Damage(far), 0.0);
        EXPECT_EQ(w.controller->coin - coins, c.coins) << "each block is paid once";
        EXPECT_FALSE(p->gameObject().activeSelf() && c.name != std::string("rocket"))
            << "spent (the rocket waits for its smoke)";
    }
}

TEST(SplashProjectile, OnTheGroundEveryBlockInReachShares) {
    const GroundCase cases[] = {
        {"missile", Of<ParabolProjectile>(), 25, 3, 2 * 5 * 3},
        {"split missile", Of<SpliterChainProjectile>(), 1, 3, 2 * 12},
        {"bomb", Of<AirStrikeProjectile>(), 1, 7, 2 * 22},
        {"napalm", Of<Napalm>(), 1, 25, 2 * 53},
        {"rocket", Of<Item5Projectile>(), 1, 25, 2 * 41},
        {"heavy shell", Of<Item6Projectile>(), 1, 100, 2 * 150},
    };
    for (const GroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        ItemTestWorld w(c.level);
        const std::vector<Enemy*> inReach = Ring(w, 2);
        Collider2D* ground = w.Ground();
        SplashProjectile* p = c.make(w, {0.0f, 0.0f});
        w.harness.RunFrame();
        p->OnTriggerEnter2D(ground);
        for (const Enemy* e : inReach) EXPECT_EQ(ItemTestWorld::Damage(e), c.damage);
        EXPECT_EQ(w.controller->coin, c.coins);
    }
}

TEST(SplashProjectile, AStaticBlockCountsButTakesNothing) {
    ItemTestWorld w(25);
    Enemy* hit = w.Block({0.0f, 0.0f});
    Enemy* normal = w.Block({0.6f, 0.0f});
    Enemy* steel = w.Block({-0.6f, 0.0f}, true);
    auto* p = w.Projectile<ParabolProjectile>({0.0f, 0.0f});
    w.harness.RunFrame();
    p->OnTriggerEnter2D(ItemTestWorld::ColliderOf(hit));
    EXPECT_EQ(ItemTestWorld::Damage(hit), 15.0);
    EXPECT_EQ(ItemTestWorld::Damage(normal), 3.0) << "a is 2: the steel block counts";
    EXPECT_EQ(ItemTestWorld::Damage(steel), 0.0);
    EXPECT_EQ(w.controller->coin, (20 + 5) * 3);
}

TEST(SplashProjectile, EverySecondContactBeforeItIsSwitchedOffIsIgnored) {
    ItemTestWorld w(1);
    Enemy* hit = w.Block({0.0f, 0.0f});
    // A rocket stays on while its smoke dies out, so it can be touched again.
    auto* p = w.Projectile<Item5Projectile>({0.0f, 0.0f});
    w.harness.RunFrame();
    Collider2D* c = ItemTestWorld::ColliderOf(hit);
    p->OnTriggerEnter2D(c);
    EXPECT_EQ(ItemTestWorld::Damage(hit), 100.0);
    p->OnTriggerEnter2D(c);
    EXPECT_EQ(ItemTestWorld::Damage(hit), 100.0);
    p->OnTriggerEnter2D(c);
    EXPECT_EQ(ItemTestWorld::Damage(hit), 200.0);
    // Switching it on again clears the latch.
    p->gameObject().SetActive(false);
    p->gameObject().SetActive(true);
    p->OnTriggerEnter2D(c);
    EXPECT_EQ(ItemTestWorld::Damage(hit), 300.0);
}

TEST(SplashProjectile, WithNoOtherBlockInReachOnlyTheDirectHitIsDealt) {
    for (const Make& make : {Of<ParabolProjectile>(), Of<SpliterChainProjectile>(), Of<AirStrikeProjectile>(),
                             Of<Napalm>(), Of<Item5Projectile>(), Of<Item6Projectile>()}) {
        ItemTestWorld w(1);
        Enemy* hit = w.Block({0.0f, 0.0f});
        SplashProjectile* p = make(w, {0.0f, 0.0f});
        w.harness.RunFrame();
        p->OnTriggerEnter2D(ItemTestWorld::ColliderOf(hit));
        EXPECT_EQ(ItemTestWorld::Damage(hit), p->Direct(1).damage);
        EXPECT_EQ(w.controller->coin, p->Direct(1).coins);
    }
}

namespace {
// A block whose death ends the level, as the grid does when the last breakable block goes:
// the controller moves on to the next level at once.
class LastBlock : public Enemy {
public:
    GameController* controller = nullptr;
    void SubtractHealthPoint(double value) override {
        Enemy::SubtractHealthPoint(value);
        if (healthPoint <= 0.0 && controller) controller->currentLevel += 1;
    }
};
}  // namespace

TEST(SplashProjectile, AnExplosionThatEndsTheLevelHandsNothingMoreOut) {
    ItemTestWorld w(25);  // coef 3: four neighbours would take trunc(15 / 8) = 1 each
    GameObject* o = GameObject::Create("Block");
    o->SetTag("Enemy");
    o->AddComponent<BoxCollider2D>()->SetSize({0.4f, 0.4f});
    auto* last = o->AddComponent<LastBlock>();
    last->controller = w.controller;
    last->healthPoint = 1.0;
    const std::vector<Enemy*> around = Ring(w, 4);
    auto* p = w.Projectile<ParabolProjectile>({0.0f, 0.0f});
    w.harness.RunFrame();
    // The order the explosion visits the blocks in.
    std::vector<Collider2D*> order;
    Physics2D::OverlapCircleAll({0.0f, 0.0f}, 1.0f, Physics2D::kAllLayers, order);
    p->OnTriggerEnter2D(ItemTestWorld::ColliderOf(last));
    ASSERT_EQ(w.controller->currentLevel, 26);
    bool afterLast = false;
    for (Collider2D* c : order) {
        Enemy* e = c->GetComponent<Enemy>();
        if (e == last) {
            afterLast = true;
            continue;
        }
        // Blocks of the level that ended may already stand in the next one (the pools hand
        // them out again at once): after the last block, nobody is hit.
        EXPECT_EQ(ItemTestWorld::Damage(e), afterLast ? 0.0 : 1.0);
    }
}

TEST(SplashProjectile, NapalmThrowsTwoFiresToTheRightFromABlockAndNoneFromTheGround) {
    ItemTestWorld w(1);
    Template fireTpl{"Tests/Fire", [](GameObject& root) { root.AddComponent<Rigidbody2D>()->SetGravityScale(0.0f); }};
    auto* fires = GameObject::Create("FirePooler")->AddComponent<FirePooler>();
    fires->pooledObject = &fireTpl;
    fires->pooledAmount = 0;
    fires->CreatePool();
    Enemy* block = w.Block({0.0f, 0.0f});
    Collider2D* ground = w.Ground();
    auto* shell = w.Projectile<Napalm>({0.0f, 0.0f});
    w.harness.RunFrame();

    shell->OnTriggerEnter2D(ground);
    EXPECT_EQ(fires->pooledObjects.size(), 0u) << "a ground hit throws no fire";

    shell->gameObject().SetActive(true);
    shell->OnTriggerEnter2D(ItemTestWorld::ColliderOf(block));
    ASSERT_EQ(fires->pooledObjects.size(), 2u);
    for (GameObject* fire : fires->pooledObjects) {
        EXPECT_TRUE(fire->activeSelf());
        EXPECT_EQ(fire->transform().position(), glm::vec3(0.0f));
        // Thrown 2 to 10 units to the right, landing 0.7 to 1.2 s later.
        const glm::vec2 v = fire->GetComponent<Rigidbody2D>()->velocity();
        EXPECT_GE(v.x, 2.0f / 1.2f - 1e-4f);
        EXPECT_LE(v.x, 10.0f / 0.7f + 1e-4f);
    }
    EXPECT_FALSE(shell->gameObject().activeSelf());
}
