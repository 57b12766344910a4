// The lobbed arc: the closed-form launch velocity, its gravity and time scale, and the shells'
// Verlet integration flying it.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "weapons/BallisticMotionForProjectile.h"
#include "weapons/ClassicGun.h"

namespace {

struct ArcCase {
    const char* name;
    glm::vec3 origin, target;
    float speed;
    glm::vec3 velocity;
    float gravity, timeScale;
};

// Hand-worked: t = |dx| / speed, b = max(target.y - origin.y, 0) taken as a height,
// g = -4 (a - 2b + c) / t^2, vy = -(3a - 4b + c) / t, timeScale = |dx| / distance.
const ArcCase kArcs[] = {
    // A rising target from the ground line: the arc peaks at the height difference.
    {"rising from zero", {0, 0, 0}, {10, 3, 0}, 10, {10, 9, 0}, 12, 10 / std::sqrt(109.0f)},
    // From below zero the rise (3) is used as an absolute height, not origin.y + 3.
    {"rising from below", {0, -1, 0}, {10, 2, 0}, 10, {10, 13, 0}, 20, 10 / std::sqrt(109.0f)},
    // A lower target: the peak parameter is 0.
    {"falling", {0, -0.5f, 0}, {8, -1.5f, 0}, 16, {16, 6, 0}, 32, 8 / std::sqrt(65.0f)},
    // Aiming left mirrors the horizontal speed.
    {"leftward", {0, 0, 0}, {-10, 3, 0}, 10, {-10, 9, 0}, 12, 10 / std::sqrt(109.0f)},
    // The target's depth is ignored.
    {"target depth", {0, 0, 0}, {10, 3, -7}, 10, {10, 9, 0}, 12, 10 / std::sqrt(109.0f)},
};

TEST(ArcSolution, ClosedFormTable) {
    for (const ArcCase& c : kArcs) {
        SCOPED_TRACE(c.name);
        float g = -1, s = -1;
        const glm::vec3 v = ClassicGun::_CalculateVeloc(c.origin, c.target, c.speed, g, s);
        EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-4f);
        EXPECT_EQ(v.z, 0.0f);
        EXPECT_NEAR(g, c.gravity, 1e-3f);
        EXPECT_NEAR(s, c.timeScale, 1e-5f);
    }
}

TEST(ArcSolution, NoArcAtTheGunsOwnX) {
    // Straight above, straight below, and a zero speed from a damaged save: no arc, g = s = 1.
    const struct {
        glm::vec3 target;
        float speed;
    } cases[] = {{{0, 5, 0}, 15}, {{0, -5, 0}, 15}, {{10, 2, 0}, 0}};
    for (const auto& c : cases) {
        float g = -1, s = -1;
        const glm::vec3 v = ClassicGun::_CalculateVeloc({0, 0, 0}, c.target, c.speed, g, s);
        EXPECT_EQ(v, glm::vec3(0.0f));
        EXPECT_EQ(g, 1.0f);
        EXPECT_EQ(s, 1.0f);
    }
}

// Flies one shell as the gun spawns it (time scale s x 0.9 x 0.9) until it passes the target's
// x; returns the game time it took and the height there.
struct Flight {
    double seconds = 0;
    float yAtTarget = 0;
    bool reached = false;
};

Flight Fly(glm::vec3 origin, glm::vec3 target, float speed) {
    float g = 0, s = 0;
    const glm::vec3 v = ClassicGun::_CalculateVeloc(origin, target, speed, g, s);
    GameObject* shell = GameObject::Create("Shell");
    auto* motion = shell->AddComponent<BallisticMotionForProjectile>();
    motion->Initialize(origin, g, s * 0.9f * 0.9f);
    motion->AddImpulse(v);
    Flight f;
    const float dt = 0.02f;
    glm::vec3 prev = origin;
    for (int i = 0; i < 2000 && shell->activeSelf(); ++i) {
        motion->Step(dt);
        const glm::vec3 p = shell->transform().position();
        f.seconds += dt;
        if (p.x >= target.x) {
            const float k = (target.x - prev.x) / (p.x - prev.x);
            f.yAtTarget = prev.y + k * (p.y - prev.y);
            f.seconds -= dt * (1 - k);
            f.reached = true;
            break;
        }
        prev = p;
    }
    return f;
}

TEST(ArcSolution, ShellReachesTheAimPointAfterDistanceOverSpeed) {
    Engine engine(EngineConfig{});
    // A target 15 units away at the starting speed 15 is reached after about 15 / (0.81 x 15).
    const glm::vec3 origin(0.42f, -0.65f, 0);
    const glm::vec3 target(origin.x + 12, origin.y + 9, 0);
    const Flight f = Fly(origin, target, 15);
    ASSERT_TRUE(f.reached);
    EXPECT_NEAR(f.seconds, 15.0 / (0.81 * 15.0), 0.03);
    // Verlet's first step is a half-step of gravity off; the shell lands close to the point.
    EXPECT_NEAR(f.yAtTarget, target.y, 0.35f);
}

TEST(ArcSolution, DoublingTheSpeedHalvesTheFlightOnTheSamePath) {
    Engine engine(EngineConfig{});
    const glm::vec3 origin(0.42f, -0.65f, 0);
    for (const glm::vec3 target : {glm::vec3(18, 3, 0), glm::vec3(12, -1.9f, 0), glm::vec3(9, 8, 0)}) {
        SCOPED_TRACE(target.x);
        float g1, s1, g2, s2;
        const glm::vec3 v1 = ClassicGun::_CalculateVeloc(origin, target, 15, g1, s1);
        const glm::vec3 v2 = ClassicGun::_CalculateVeloc(origin, target, 30, g2, s2);
        EXPECT_NEAR(v2.x, 2 * v1.x, 1e-4f);
        EXPECT_NEAR(v2.y, 2 * v1.y, 1e-3f);
        EXPECT_NEAR(g2, 4 * g1, 1e-2f);
        EXPECT_FLOAT_EQ(s2, s1);

        const Flight slow = Fly(origin, target, 15);
        const Flight fast = Fly(origin, target, 30);
        ASSERT_TRUE(slow.reached && fast.reached);
        EXPECT_NEAR(fast.seconds, slow.seconds / 2, 0.02);
        // Both land on the aim point up to the Verlet start's half step of gravity, which
        // grows with the arc's gravity (four times at twice the speed) over half the time.
        EXPECT_NEAR(slow.yAtTarget, target.y, 0.45f);
        EXPECT_NEAR(fast.yAtTarget, target.y, 0.9f);
    }
}

TEST(BallisticMotionForProjectile, VerletStepFacesTravelAndStopsBelowTheFloor) {
    Engine engine(EngineConfig{});
    GameObject* shell = GameObject::Create("Shell");
    auto* m = shell->AddComponent<BallisticMotionForProjectile>();
    m->Initialize({1, 2, 3}, 10, 0.5f);
    EXPECT_EQ(m->lastPos, glm::vec3(1, 2, 3));
    m->AddImpulse({4, 4, 0});

    // First step: velocity x dt' - g dt'^2 with dt' = 0.02 x 0.5; z goes to 0.
    m->Step(0.02f);
    glm::vec3 p = shell->transform().position();
    EXPECT_NEAR(p.x, 1 + 4 * 0.01f, 1e-6f);
    EXPECT_NEAR(p.y, 2 + 4 * 0.01f - 10 * 0.0001f, 1e-6f);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_EQ(m->impulse, glm::vec3(0.0f));
    EXPECT_NEAR(shell->transform().eulerAngles().z, std::atan2(0.039f, 0.04f) * 57.29578f, 1e-2f);

    // Second step: the velocity lives in the last two positions; gravity again.
    const glm::vec3 before = p;
    m->Step(0.02f);
    p = shell->transform().position();
    EXPECT_NEAR(p.x, before.x + 0.04f, 1e-5f);
    EXPECT_NEAR(p.y, before.y + 0.039f - 0.001f, 1e-5f);

    // Falling below y = -5 switches the shell off.
    m->Initialize({0, -4.99f, 0}, 0, 1);
    m->AddImpulse({0, -1, 0});
    m->Step(0.02f);
    EXPECT_FALSE(shell->activeSelf());
}

}  // namespace
