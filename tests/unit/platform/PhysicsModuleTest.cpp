// The physics table: stacking, trigger events, the dynamic-body rule, queries.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"

namespace {

// Counts the trigger events its object receives, by the other object's name.
class TriggerCounter : public Component {
public:
    int enters = 0, stays = 0, exits = 0;
    std::vector<std::string> log;
    GameObject* deactivateOnEnter = nullptr;
    void OnTriggerEnter2D(Collider2D* other) override {
        ++enters;
        log.push_back("enter " + other->name());
        if (deactivateOnEnter) deactivateOnEnter->SetActive(false);
    }
    void OnTriggerStay2D(Collider2D*) override { ++stays; }
    void OnTriggerExit2D(Collider2D* other) override {
        ++exits;
        log.push_back("exit " + other->name());
    }
};

// Moves its object by a fixed step every physics step, as the game moves its bullets.
class Mover : public Component {
public:
    glm::vec3 step{0.0f};
    void FixedUpdate() override { transform().SetPosition(transform().position() + step); }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : engine_(EngineConfig{}) {}

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(1.0 / 60.0);
    }

    // A static collider without a body: the ground of the scene.
    GameObject* Ground(glm::vec2 center, glm::vec2 size, int layer = 0) {
        GameObject* g = GameObject::Create("Ground");
        g->SetLayer(layer);
        g->transform().SetPosition(glm::vec3(center, 0));
        g->AddComponent<BoxCollider2D>()->SetSize(size);
        return g;
    }
    GameObject* Box(const std::string& name, glm::vec2 at, float gravityScale = 1.0f, bool trigger = false) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(glm::vec3(at, 0));
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(gravityScale);
        auto* c = o->AddComponent<BoxCollider2D>();
        c->SetIsTrigger(trigger);
        return o;
    }

    Engine engine_;
};

TEST_F(PhysicsTest, StackOfFiveBoxesSettlesAndStays) {
    Ground({0, -2}, {20, 4});  // top surface at y = 0
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 5; ++i) boxes.push_back(Box("box" + std::to_string(i), {0, 0.5f + 1.3f * i}, 3.0f));
    Frames(180);
    for (int i = 0; i < 5; ++i) {
        glm::vec3 p = boxes[i]->transform().position();
        EXPECT_NEAR(p.y, 0.5f + i, 0.05f) << "box " << i;
        EXPECT_NEAR(p.x, 0.0f, 0.02f) << "box " << i;
        EXPECT_NEAR(boxes[i]->transform().eulerAngles().z, 0.0f, 0.5f);
    }
    std::vector<float> settled;
    for (auto* b : boxes) settled.push_back(b->transform().position().y);
    Frames(300);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(boxes[i]->transform().position().y, settled[i], 0.01f);
}

TEST_F(PhysicsTest, RemovingALowerBoxLetsTheStackSettleDown) {
    Ground({0, -2}, {20, 4});
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 3; ++i) boxes.push_back(Box("box" + std::to_string(i), {0, 0.5f + i}, 3.0f));
    Frames(120);
    boxes[0]->SetActive(false);  // a block destroyed and handed back to its pool
    Frames(120);
    EXPECT_NEAR(boxes[1]->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(boxes[2]->transform().position().y, 1.5f, 0.05f);
}

TEST_F(PhysicsTest, TriggerSeesOneEnterAndOneExitOnBothSides) {
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* zoneCount = zone->AddComponent<TriggerCounter>();

    GameObject* bullet = Box("Bullet", {-3, 0}, 0.0f);
    bullet->GetComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
    bullet->GetComponent<Rigidbody2D>()->SetVelocity({4, 0});
    auto* bulletCount = bullet->AddComponent<TriggerCounter>();

    Frames(120);  // 8 units: in and out again
    EXPECT_GT(bullet->transform().position().x, 3.0f);
    for (auto* c : {zoneCount, bulletCount}) {
        EXPECT_EQ(c->enters, 1);
        EXPECT_EQ(c->exits, 1);
        EXPECT_GT(c->stays, 5);
    }
    EXPECT_EQ(zoneCount->log, (std::vector<std::string>{"enter Bullet", "exit Bullet"}));
    EXPECT_EQ(bulletCount->log, (std::vector<std::string>{"enter Zone", "exit Zone"}));
}

struct BodyRuleCase {
    const char* name;
    RigidbodyType2D type;
    bool meets;
};

class DynamicBodyRule : public PhysicsTest, public ::testing::WithParamInterface<BodyRuleCase> {};

// Box2D makes contacts only when one body is dynamic: a sensor moved by the
// game must be a dynamic body (gravity 0) to meet the static ground.
TEST_P(DynamicBodyRule, SensorMovedByTheGameAgainstStaticGround) {
    GameObject* ground = Ground({0, -2}, {20, 4});
    auto* groundCount = ground->AddComponent<TriggerCounter>();
    GameObject* shell = GameObject::Create("Shell");
    shell->transform().SetPosition({0, 2, 0});
    auto* rb = shell->AddComponent<Rigidbody2D>();
    rb->SetBodyType(GetParam().type);
    rb->SetGravityScale(0);
    auto* col = shell->AddComponent<CircleCollider2D>();
    col->SetRadius(0.2f);
    col->SetIsTrigger(true);
    auto* count = shell->AddComponent<TriggerCounter>();
    shell->AddComponent<Mover>()->step = {0, -0.1f, 0};
    Frames(30);  // 1.5 units down per 0.3 s: the shell reaches y = 0.2 after about 18 steps
    EXPECT_EQ(count->enters, GetParam().meets ? 1 : 0);
    EXPECT_EQ(groundCount->enters, GetParam().meets ? 1 : 0);
    if (GetParam().meets) {
        EXPECT_EQ(count->log.front(), "enter Ground");
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, DynamicBodyRule,
                         ::testing::Values(BodyRuleCase{"dynamic", RigidbodyType2D::Dynamic, true},
                                           BodyRuleCase{"kinematic", RigidbodyType2D::Kinematic, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DeactivationEndsContactsWithoutExitAndReactivationEntersAgain) {
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* zoneCount = zone->AddComponent<TriggerCounter>();
    GameObject* block = Box("Block", {0, 0}, 0.0f);
    auto* blockCount = block->AddComponent<TriggerCounter>();
    Frames(3);
    ASSERT_EQ(zoneCount->enters, 1);
    ASSERT_EQ(blockCount->enters, 1);

    block->SetActive(false);
    Frames(5);
    EXPECT_EQ(zoneCount->exits, 0);
    EXPECT_EQ(blockCount->exits, 0);
    EXPECT_EQ(PhysicsModule::Find()->TouchingPairs(), 0);
    int staysBefore = zoneCount->stays;
    Frames(5);
    EXPECT_EQ(zoneCount->stays, staysBefore) << "no Stay for a switched-off object";

    block->SetActive(true);
    Frames(3);
    EXPECT_EQ(zoneCount->enters, 2);
    EXPECT_EQ(blockCount->enters, 2);

    // Destroyed while touching: no Exit, and nothing left pointing at it.
    Destroy(block);
    Frames(5);
    EXPECT_EQ(zoneCount->exits, 0);
    EXPECT_EQ(PhysicsModule::Find()->TouchingPairs(), 0);
}

TEST_F(PhysicsTest, HandlerThatSwitchesTheOtherSideOffStopsItsEvent) {
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* zoneCount = zone->AddComponent<TriggerCounter>();
    GameObject* bullet = Box("Bullet", {0, 0}, 0.0f, true);
    auto* bulletCount = bullet->AddComponent<TriggerCounter>();
    // Whichever side hears first switches the bullet off: the bullet never hears of it after that.
    zoneCount->deactivateOnEnter = bullet;
    bulletCount->deactivateOnEnter = bullet;
    Frames(3);
    EXPECT_EQ(zoneCount->enters + bulletCount->enters, 1);
    EXPECT_FALSE(bullet->activeSelf());
    Frames(3);
    EXPECT_EQ(zoneCount->exits + bulletCount->exits, 0);
}

TEST_F(PhysicsTest, CircleOverlapReturnsExactlyTheCollidersInReach) {
    struct Placed {
        const char* name;
        glm::vec2 at;
        bool circle;
        int layer;
        bool expected;  // within a circle of radius 1.5 around the origin, all layers
    };
    const Placed placed[] = {
        {"centre", {0, 0}, false, 0, true},
        {"edge-box", {1.9f, 0}, false, 0, true},            // its left edge at 1.4
        {"corner-in", {1.4f, 1.4f}, false, 0, true},        // nearest corner (0.9, 0.9): 1.27 away
        {"corner-out", {1.6f, 1.6f}, false, 0, false},      // nearest corner (1.1, 1.1): 1.56 away
        {"diagonal-circle", {1.5f, 1.5f}, true, 0, false},  // bounding boxes overlap, shapes do not
        {"near-circle", {0, -1.9f}, true, 0, true},         // radius 0.5: reaches 1.4
        {"far", {3, 0}, false, 0, false},
        {"other-layer", {-1, 0}, false, 5, true},
    };
    std::vector<Collider2D*> colliders;
    for (const auto& p : placed) {
        GameObject* o = GameObject::Create(p.name);
        o->SetLayer(p.layer);
        o->transform().SetPosition(glm::vec3(p.at, 0));
        if (p.circle) {
            colliders.push_back(o->AddComponent<CircleCollider2D>());
        } else {
            colliders.push_back(o->AddComponent<BoxCollider2D>());
        }
    }
    auto names = [](const std::vector<Collider2D*>& cs) {
        std::vector<std::string> n;
        for (auto* c : cs) n.push_back(c->name());
        std::sort(n.begin(), n.end());
        return n;
    };
    std::vector<std::string> expected;
    for (const auto& p : placed) {
        if (p.expected) expected.push_back(p.name);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({0, 0}, 1.5f)), expected);

    std::vector<std::string> withoutLayer5 = expected;
    withoutLayer5.erase(std::find(withoutLayer5.begin(), withoutLayer5.end(), "other-layer"));
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({0, 0}, 1.5f, ~Physics2D::Mask({5}))), withoutLayer5);

    // A switched-off collider is not found.
    colliders[0]->gameObject().SetActive(false);
    auto found = names(Physics2D::OverlapCircleAll({0, 0}, 1.5f));
    EXPECT_EQ(std::count(found.begin(), found.end(), "centre"), 0);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.0f).empty());
}

TEST_F(PhysicsTest, RayCastRespectsTheMaskAndReturnsTheHitPoint) {
    Ground({0, -2}, {2, 1}, 3);  // top at −1.5
    Ground({0, -5}, {2, 1}, 4);  // top at −4.5
    GameObject* trigger = GameObject::Create("Sensor");
    trigger->SetLayer(6);
    trigger->transform().SetPosition({0, -0.5f, 0});
    trigger->AddComponent<CircleCollider2D>()->SetIsTrigger(true);

    struct Case {
        uint32_t mask;
        float distance;
        bool hit;
        float y;
        int layer;
    };
    const Case cases[] = {
        {Physics2D::Mask({3, 4}), 100, true, -1.5f, 3},
        {Physics2D::Mask({4}), 100, true, -4.5f, 4},
        {Physics2D::Mask({4}), 4.0f, false, 0, 0},  // stops short of −4.5
        {Physics2D::Mask({7}), 100, false, 0, 0},
        {Physics2D::Mask({6, 4}), 100, true, 0.0f, 6},  // triggers are hit too: circle top at 0
    };
    for (const auto& c : cases) {
        RaycastHit2D hit = Physics2D::Raycast({0, 0.5f}, {0, -1}, c.distance, c.mask);
        ASSERT_EQ(static_cast<bool>(hit), c.hit) << "mask " << c.mask;
        if (!c.hit) continue;
        EXPECT_NEAR(hit.point.x, 0.0f, 1e-4f);
        EXPECT_NEAR(hit.point.y, c.y, 1e-3f);
        EXPECT_NEAR(hit.distance, 0.5f - c.y, 1e-3f);
        EXPECT_EQ(hit.collider->gameObject().layer(), c.layer);
    }
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 10));  // no direction: nothing, no crash
}

TEST_F(PhysicsTest, ConstraintsHoldTheBody) {
    Ground({0, -2}, {40, 4});
    GameObject* tank = Box("Tank", {0, 0.5f}, 1.0f);
    auto* rb = tank->GetComponent<Rigidbody2D>();
    Frames(30);
    rb->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
    rb->SetVelocity({6, rb->velocity().y});
    Frames(30);
    EXPECT_NEAR(tank->transform().position().x, 0.0f, 1e-4f);
    rb->SetConstraints(RigidbodyConstraints2D::None);
    rb->SetVelocity({6, 0});
    Frames(30);
    EXPECT_GT(tank->transform().position().x, 2.0f);

    // Frozen in every way: it hangs where it is, gravity or not.
    GameObject* block = Box("Block", {10, 5}, 3.0f);
    block->GetComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    Frames(60);
    EXPECT_NEAR(block->transform().position().y, 5.0f, 1e-5f);
    block->GetComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::None);
    Frames(60);
    EXPECT_LT(block->transform().position().y, 1.0f);
}

// A body held in x that comes to rest falls asleep like any other (the solver's crumbs of speed
// along the held axis used to be cleared every step, which woke it: a parked tank was solved in
// every step), stays where it was held, and wakes to drive on.
TEST_F(PhysicsTest, ABodyHeldInXFallsAsleepAtRestAndWakesToDriveOn) {
    Ground({0, -2}, {40, 4});
    // The game's tank: a wide box below its centre, no friction, free to turn.
    GameObject* tank = Box("Tank", {0, 1.2f}, 1.0f);
    auto* box = tank->GetComponent<BoxCollider2D>();
    box->SetSize({3.1f, 1.26f});
    box->SetOffset({0.0f, -0.52f});
    box->SetFriction(0.0f);
    auto* rb = tank->GetComponent<Rigidbody2D>();
    Frames(10);
    rb->SetVelocity({5, 0});
    Frames(30);
    rb->SetVelocity({0, 0});
    rb->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
    const float held = tank->transform().position().x;
    Frames(120);
    EXPECT_FALSE(rb->IsAwake());
    EXPECT_NEAR(tank->transform().position().x, held, 1e-4f);
    EXPECT_NEAR(tank->transform().position().y, 1.15f, 0.05f);

    rb->SetConstraints(RigidbodyConstraints2D::None);
    rb->SetVelocity({5, 0});
    Frames(30);
    EXPECT_TRUE(rb->IsAwake());
    EXPECT_NEAR(tank->transform().position().x, held + 2.5f, 0.1f);
}

TEST_F(PhysicsTest, ColliderOnAChildMovesWithTheParentBody) {
    Ground({0, -2}, {40, 4});
    GameObject* tank = Box("Tank", {0, 0.5f}, 1.0f);
    tank->GetComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    GameObject* barrel = GameObject::Create("Barrel", tank);
    barrel->transform().SetLocalPosition({1, 1, 0});
    barrel->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    Frames(10);
    tank->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
    Frames(30);
    glm::vec3 tp = tank->transform().position();
    EXPECT_GT(tp.x, 1.0f);
    auto hits = Physics2D::OverlapCircleAll(glm::vec2(tp.x + 1, tp.y + 1), 0.1f);
    EXPECT_NE(std::find_if(hits.begin(), hits.end(), [](Collider2D* c) { return c->name() == "Barrel"; }), hits.end());
}

// Whose pose wins after a step: a kinematic part of a driving body stays where the hierarchy
// puts it (its old pose is not written back over the parent's move), and a kinematic body with
// a speed of its own is moved by the step.
TEST_F(PhysicsTest, AKinematicChildRidesWithItsDrivingParent) {
    Ground({0, -2}, {40, 4});
    GameObject* tank = Box("Tank", {0, 0.5f}, 1.0f);
    tank->GetComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    GameObject* circle = GameObject::Create("Circle", tank);
    circle->transform().SetLocalPosition({1, 1, 0});
    circle->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    circle->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    GameObject* lift = Box("Lift", {-5, 3}, 0.0f, true);
    lift->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    Frames(10);
    tank->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
    lift->GetComponent<Rigidbody2D>()->SetVelocity({0, 2});
    Frames(30);
    const glm::vec3 local = circle->transform().localPosition();
    EXPECT_NEAR(local.x, 1.0f, 1e-4f);
    EXPECT_NEAR(local.y, 1.0f, 1e-4f);
    const glm::vec3 tp = tank->transform().position();
    ASSERT_GT(tp.x, 1.0f);
    auto hits = Physics2D::OverlapCircleAll(glm::vec2(tp.x + 1, tp.y + 1), 0.1f);
    EXPECT_NE(std::find_if(hits.begin(), hits.end(), [](Collider2D* c) { return c->name() == "Circle"; }), hits.end())
        << "the circle's body is where the circle is drawn";
    EXPECT_NEAR(lift->transform().position().y, 3.0f + 2.0f * 0.5f, 0.05f) << "moved by its own speed";
}

// A dynamic body falls whether or not it has a shape (a carrier whose pieces do the hitting
// has none): 1 s of gravity from rest drops it 4.9 units, and its speed stays its own.
TEST_F(PhysicsTest, ADynamicBodyWithoutAShapeFallsUnderGravity) {
    GameObject* carrier = GameObject::Create("Carrier");
    carrier->transform().SetPosition({0, 10, 0});
    auto* rb = carrier->AddComponent<Rigidbody2D>();
    rb->SetVelocity({5, 0});
    Frames(60);
    EXPECT_NEAR(carrier->transform().position().x, 5.0f, 0.05f);
    EXPECT_NEAR(carrier->transform().position().y, 10.0f - 4.905f, 0.15f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.1f);
}

// Body settings wait for the module's sync, but the body's own reads and writes see them in
// the order they were made: a block frozen and given a speed in one frame keeps no speed.
TEST_F(PhysicsTest, QueuedBodySettingsAreSeenByTheBodyAtOnce) {
    Ground({0, -2}, {40, 4});
    GameObject* block = Box("Block", {0, 3}, 1.0f);
    auto* rb = block->GetComponent<Rigidbody2D>();
    Frames(2);
    ASSERT_LT(rb->velocity().y, 0.0f);

    rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);  // static in Box2D: no speed
    EXPECT_EQ(rb->velocity(), glm::vec2(0.0f));
    rb->SetConstraints(RigidbodyConstraints2D::None);
    rb->SetVelocity({2.0f, 0.0f});  // dynamic again first, so the speed holds
    EXPECT_EQ(rb->velocity(), glm::vec2(2.0f, 0.0f));
    rb->SetMass(5.0f);
    EXPECT_FLOAT_EQ(rb->mass(), 5.0f);
    Frames(1);
    EXPECT_GT(block->transform().position().x, 0.0f);
}

// A pooled block keeps its speed while switched off; frozen meanwhile, it comes back still:
// no speed of its own, none given to what lands on it, none when it is let go again.
TEST_F(PhysicsTest, BodySwitchedOnFrozenKeepsNoSavedSpeed) {
    GameObject* block = Box("Block", {0, 0}, 0.0f);
    auto* rb = block->GetComponent<Rigidbody2D>();
    Frames(1);
    rb->SetVelocity({5.0f, 0.0f});
    Frames(2);
    rb->SetAngularVelocity(90.0f);
    block->SetActive(false);
    rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    block->SetActive(true);
    EXPECT_EQ(rb->velocity(), glm::vec2(0.0f));
    EXPECT_EQ(rb->angularVelocity(), 0.0f);

    const float x = block->transform().position().x;
    GameObject* rider = Box("Rider", {x, 1.2f}, 1.0f);
    Frames(60);
    EXPECT_NEAR(rider->transform().position().x, x, 1e-4f);

    rider->SetActive(false);
    rb->SetConstraints(RigidbodyConstraints2D::None);
    Frames(10);
    EXPECT_NEAR(block->transform().position().x, x, 1e-4f);
    EXPECT_NEAR(block->transform().eulerAngles().z, 0.0f, 1e-3f);
}

// A contact listener of the test's own that switches an object off inside Box2D's step, where
// the world is locked: the removal is queued, done after the step, and no event names it.
class SwitchOffDuringStep : public b2ContactListener {
public:
    GameObject* victim = nullptr;
    void BeginContact(b2Contact*) override {
        if (victim && victim->activeSelf()) victim->SetActive(false);
    }
};

TEST_F(PhysicsTest, RemovalDuringTheStepWaitsForItsEnd) {
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* zoneCount = zone->AddComponent<TriggerCounter>();
    GameObject* block = Box("Block", {5, 0}, 0.0f);
    GameObject* bystander = Box("Bystander", {0, 3}, 0.0f);
    Frames(3);
    PhysicsModule* m = PhysicsModule::Find();
    const int bodies = m->BodyCount();

    SwitchOffDuringStep listener;
    listener.victim = block;
    m->world().World().SetContactListener(&listener);
    block->transform().SetPosition({0, 0, 0});  // touches the zone in the next step
    Frames(2);
    m->world().World().SetContactListener(nullptr);  // (the module hears no contacts from here on)

    EXPECT_FALSE(block->activeSelf());
    EXPECT_EQ(m->BodyCount(), bodies - 1) << "the block's body is gone once the step is over";
    EXPECT_EQ(zoneCount->enters, 0);
    EXPECT_EQ(m->TouchingPairs(), 0);
    // The lists were closed up: the bystander still moves with its transform.
    bystander->transform().SetPosition({0, 0, 0});
    Frames(2);
    auto hits = Physics2D::OverlapCircleAll(glm::vec2(0.0f, 0.0f), 0.1f);
    EXPECT_NE(std::find_if(hits.begin(), hits.end(), [](Collider2D* c) { return c->name() == "Bystander"; }),
              hits.end());
}

class MovedByGame : public PhysicsTest, public ::testing::WithParamInterface<bool> {
protected:
    GameObject* Shell(const std::string& name, glm::vec2 at, glm::vec3 step) {
        GameObject* shell = GameObject::Create(name);
        shell->transform().SetPosition(glm::vec3(at, 0));
        auto* rb = shell->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetMovedByGame(GetParam());
        auto* col = shell->AddComponent<CircleCollider2D>();
        col->SetRadius(0.2f);
        col->SetIsTrigger(true);
        shell->AddComponent<Mover>()->step = step;
        return shell;
    }
};

// A body the game moves itself meets exactly what an ordinary dynamic body meets, in the same
// order: a frozen (static) block, a kinematic trigger, the ground.
TEST_P(MovedByGame, MeetsWhatAnOrdinaryDynamicBodyMeets) {
    Ground({0, -3}, {40, 2});
    GameObject* block = Box("Block", {2, 0}, 0.0f);
    block->GetComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    GameObject* zone = GameObject::Create("Zone");
    zone->transform().SetPosition({5, -1.2f, 0});  // on the shell's way
    zone->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    zone->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    auto* zoneCount = zone->AddComponent<TriggerCounter>();
    GameObject* shell = Shell("Shell", {-1, 0}, {0.1f, -0.02f, 0});
    auto* count = shell->AddComponent<TriggerCounter>();
    Frames(200);
    EXPECT_EQ(count->log,
              (std::vector<std::string>{"enter Block", "exit Block", "enter Zone", "exit Zone", "enter Ground"}));
    EXPECT_EQ(zoneCount->log, (std::vector<std::string>{"enter Shell", "exit Shell"}));
    // Queries find it where it is.
    const glm::vec3 at = shell->transform().position();
    auto hits = Physics2D::OverlapCircleAll(glm::vec2(at.x, at.y), 0.05f);
    EXPECT_NE(std::find_if(hits.begin(), hits.end(), [](Collider2D* c) { return c->name() == "Shell"; }), hits.end());
}

INSTANTIATE_TEST_SUITE_P(Bodies, MovedByGame, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "moved_by_game" : "ordinary"); });

// Bodies moved by the game are not in Box2D at all; they never meet each other, but the queries
// find them where they are, and an ordinary body meets them.
TEST_F(PhysicsTest, BodiesMovedByTheGameStayOutOfBox2DAndNeverMeet) {
    std::vector<GameObject*> shells;
    for (int i = 0; i < 20; ++i) {
        GameObject* shell = GameObject::Create("Shell" + std::to_string(i));
        shell->transform().SetPosition({0.01f * static_cast<float>(i), 0, 0});
        shell->AddComponent<Rigidbody2D>()->SetMovedByGame(true);
        shell->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
        shells.push_back(shell);
    }
    auto* count = shells[0]->AddComponent<TriggerCounter>();
    Frames(3);
    PhysicsModule* m = PhysicsModule::Find();
    EXPECT_EQ(m->BodyCount(), 0);
    EXPECT_EQ(count->enters, 0) << "all in one spot, and none meets another";

    auto* last = shells.back()->GetComponent<CircleCollider2D>();
    EXPECT_TRUE(last->IsInWorld());
    EXPECT_TRUE(last->OverlapPoint({0.19f + 0.45f, 0.0f}));
    EXPECT_FALSE(last->OverlapPoint({0.19f + 0.55f, 0.0f}));
    EXPECT_EQ(Physics2D::OverlapCircleAll({-0.6f, 0.0f}, 0.145f).size(), 5u) << "shells 0 to 4 reach it";
    RaycastHit2D hit = Physics2D::Raycast({5.0f, 0.0f}, {-1.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, last) << "the nearest one";
    EXPECT_NEAR(hit.distance, 5.0f - 0.69f, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({5.0f, 0.0f}, {-1.0f, 0.0f}, 10.0f, ~Physics2D::Mask({0})));
    Ground({-2.0f, 0.0f}, {1.0f, 1.0f});  // a wall in Box2D, nearer than every shell from the left
    hit = Physics2D::Raycast({-5.0f, 0.0f}, {1.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), "Ground");

    // Back to an ordinary body: it meets the others from the next step.
    shells[0]->GetComponent<Rigidbody2D>()->SetMovedByGame(false);
    Frames(3);
    EXPECT_EQ(m->BodyCount(), 2) << "its own and the wall's";
    EXPECT_EQ(count->enters, 19);
}

}  // namespace
