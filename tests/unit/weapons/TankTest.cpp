// The tank's drive: where it parks (squared distance, z included), the touch lock, the bonus
// countdown on arrival, the barrel's driving angle and the exhaust smoke's end.
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "flow/GameController.h"
#include "grid/DynamicGrid.h"
#include "platform/render/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/object/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestHarness.h"
#include "platform/object/World.h"
#include "weapons/ClassicTank.h"
#include "weapons/Gun.h"

namespace {

struct TankWorld {
    TestHarness h;
    GameController* gc = nullptr;
    DynamicGrid* grid = nullptr;
    Tank* tank = nullptr;
    Rigidbody2D* body = nullptr;
    ParticleSystem* smoke = nullptr;
    Animator* animator = nullptr;

    explicit TankWorld(glm::vec3 gridAt) {
        World& w = h.world();
        w.BeginBuild();
        GameObject* controller = GameObject::Create("GameController");
        gc = controller->AddComponent<GameController>();
        // Only its flags are used here: it must not start a level of its own.
        gc->SetEnabled(false);
        GameObject* gridObject = GameObject::Create("DynamicGrid");
        gridObject->transform().SetPosition(gridAt);
        grid = gridObject->AddComponent<DynamicGrid>();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().SetPosition(glm::vec3(0.0f, -2.15f, 0.0f));
        auto* box = ground->AddComponent<BoxCollider2D>();
        // The box's top edge is at -2.15 - 2 + 4 / 2 = -2.15, the ground line. The hull's bottom
        // edge, -1 - 0.52 - 1.26 / 2, gives the same height, so the tank starts resting on the
        // ground and neither drops nor gets pushed up.
        box->SetSize({400.0f, 4.0f});
        box->SetOffset({0.0f, -2.0f});
        GameObject* t = GameObject::Create("RedTank");
        t->transform().SetPosition(glm::vec3(0.0f, -1.0f, 0.0f));
        tank = t->AddComponent<ClassicTank>();
        body = t->AddComponent<Rigidbody2D>();
        auto* hull = t->AddComponent<BoxCollider2D>();
        hull->SetSize({3.1f, 1.26f});
        hull->SetOffset({0.0f, -0.52f});
        // Without friction the ground does not brake the hull, which the check for a speed of 6
        // relies on.
        hull->SetFriction(0.0f);
        animator = t->AddComponent<Animator>();
        GameObject* s = GameObject::Create("Smoke", t);
        smoke = s->AddComponent<ParticleSystem>();
        smoke->looping = true;
        smoke->rateOverTime = 20.0f;
        // Equal bounds give each puff exactly half a second, so the smoke test can tell when the
        // last one is gone.
        smoke->startLifetime = {0.5f, 0.5f};
        tank->particle_smoke = smoke;
        w.EndBuild();
    }
    float Distance() const { return glm::length(tank->transform().position() - grid->transform().position()); }
};

}  // namespace

TEST(Tank, DrivesAtSixUnitsASecondAndParksWithinSeventeenAndAHalf) {
    TankWorld w(glm::vec3(40.0f, -2.15f, 0.0f));
    w.h.RunFrame();
    EXPECT_TRUE(w.tank->isMoving) << "a new tank drives off at once";
    EXPECT_TRUE(w.gc->isDisableTouch);
    EXPECT_EQ(Tank::instance, w.tank);
    w.h.RunSeconds(1.0);
    EXPECT_NEAR(w.body->velocity().x, 6.0f, 1e-3f);
    EXPECT_FLOAT_EQ(w.animator->GetFloat("Speed"), 1.0f);
    EXPECT_GT(w.tank->moveTime, 0.9f);
    // The drive covers about 22.5 units, some 3.8 s at speed 6, so five seconds in total leave
    // time to park.
    w.h.RunSeconds(4.0);
    EXPECT_FALSE(w.tank->isMoving);
    EXPECT_LE(w.Distance(), 17.5f);
    // The lower bound catches a tank that stops late: it may overshoot the limit by less than 0.2
    // units.
    EXPECT_GT(w.Distance(), 17.3f);
    EXPECT_FLOAT_EQ(w.tank->moveTime, 0.0f);
    EXPECT_FALSE(w.gc->isDisableTouch);
    EXPECT_FLOAT_EQ(w.animator->GetFloat("Speed"), 0.0f);
    EXPECT_EQ(w.body->constraints(), RigidbodyConstraints2D::FreezePositionX);
    EXPECT_FALSE(w.gc->isPlayingBonus) << "a normal level starts no countdown";
}

TEST(Tank, TheParkingDistanceCountsTheDepthToo) {
    // 17 units ahead but 5 deep: 17.7 units away, so it still drives.
    TankWorld w(glm::vec3(17.0f, -1.0f, 5.0f));
    // Depth 5 leaves 16.77 units in x, so only 0.23 units of driving remain; more frames here
    // could already park the tank.
    w.h.RunFrames(2);
    EXPECT_TRUE(w.tank->isMoving);
    w.h.RunSeconds(1.0);
    EXPECT_FALSE(w.tank->isMoving);
    const glm::vec3 d = w.tank->transform().position() - w.grid->transform().position();
    // 306.25 is 17.5 squared.
    EXPECT_LE(glm::length2(d), 306.25f);
    // The gap in depth must remain: the tank gets in range by driving along x alone.
    EXPECT_GT(std::abs(d.z), 4.9f);
}

TEST(Tank, AGridAlreadyInRangeStopsTheTankOnItsFirstDrivingFrame) {
    TankWorld w(glm::vec3(10.0f, -2.15f, 0.0f));
    w.h.RunFrame();
    EXPECT_FALSE(w.tank->isMoving);
    EXPECT_NEAR(w.tank->transform().position().x, 0.0f, 0.2f);
}

TEST(Tank, ArrivingAtABonusStageStartsTheCountdown) {
    TankWorld w(glm::vec3(25.0f, -2.15f, 0.0f));
    w.gc->isBonus = true;
    // The drive is about 7.5 units, or 1.26 s, so the tank is still under way here and parked by
    // the second check at 2 s.
    w.h.RunSeconds(0.5);
    EXPECT_FALSE(w.gc->isPlayingBonus);
    w.h.RunSeconds(1.5);
    EXPECT_FALSE(w.tank->isMoving);
    EXPECT_TRUE(w.gc->isPlayingBonus);
    EXPECT_FLOAT_EQ(w.gc->timeRemaining, 15.0f);
}

TEST(Tank, TheSmokeStaysUntilItsLastPuffHasFaded) {
    TankWorld w(glm::vec3(20.0f, -2.15f, 0.0f));
    // The tank parks after about 0.42 s. The checks at 0.8 s and 1.2 s then fall on either side of
    // the last puff's end, near 0.9 s.
    w.h.RunSeconds(0.5);
    ASSERT_FALSE(w.tank->isMoving);
    ASSERT_GT(w.smoke->ParticleCount(), 0);
    EXPECT_TRUE(w.smoke->gameObject().activeSelf());
    EXPECT_FALSE(w.smoke->isEmitting());
    w.h.RunSeconds(0.3);
    EXPECT_TRUE(w.smoke->gameObject().activeSelf()) << "puffs still in the air";
    w.h.RunSeconds(0.4);
    EXPECT_FALSE(w.smoke->gameObject().activeSelf());
    // The next drive lights it again.
    w.tank->StartMove();
    EXPECT_TRUE(w.smoke->gameObject().activeSelf());
    EXPECT_TRUE(w.smoke->isEmitting());
}

TEST(Tank, NeverTilts) {
    TankWorld w(glm::vec3(60.0f, -2.15f, 0.0f));
    w.h.RunFrame();
    // The tilt is forced between two frames of a long drive, and the very next frame must clear
    // it.
    w.tank->transform().SetEulerAngles(glm::vec3(0.0f, 0.0f, 12.0f));
    w.h.RunFrame();
    EXPECT_EQ(w.tank->transform().eulerAngles(), glm::vec3(0.0f));
}
