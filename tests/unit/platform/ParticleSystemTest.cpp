// Particle effects: bursts, lifetimes, counts with children, stop and play, repeatability.
#include <gtest/gtest.h>

#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/object/Transform.h"

namespace {

class ParticleTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60.0);
    }
    // Makes an emitter whose only source is one burst at time 0. The settings are in place before
    // the first step, so the burst appears in the next frame.
    ParticleSystem* Burst(const char* name, int count, float life, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->bursts = {{0.0f, count}};
        ps->duration = 0.1f;  // a one-off burst: emitting ends at once
        // Equal ends of the range remove the random spread: all particles of the burst die
        // together.
        ps->startLifetime = {life, life};
        return ps;
    }
    Engine engine{EngineConfig{}};
};

TEST_F(ParticleTest, BurstLivesItsLifetimeAndCountsChildren) {
    ParticleSystem* parent = Burst("Hit", 20, 0.5f);
    ParticleSystem* child = Burst("Sparks", 10, 1.2f, &parent->gameObject());
    Frames(1);
    EXPECT_EQ(parent->particleCount(), 20);
    // particleCount covers this system alone, while ParticleCount adds the children unless told
    // not to: 20 + 10 = 30.
    EXPECT_EQ(parent->ParticleCount(), 30);
    EXPECT_EQ(parent->ParticleCount(false), 20);
    Frames(30);  // 0.5 s: the parent's particles are gone, the child's live on
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_EQ(parent->ParticleCount(), 10);
    EXPECT_TRUE(parent->IsAlive());
    EXPECT_FALSE(parent->IsAlive(false));
    // 76 frames in all, about 1.27 s, pass the child's 1.2 s lifetime.
    Frames(45);
    EXPECT_EQ(parent->ParticleCount(), 0);
    EXPECT_FALSE(parent->IsAlive());
    EXPECT_FALSE(child->isPlaying());
}

// Room for particles follows what lives, not the cap: a playing effect with a few particles
// holds room for a few, a steady stream grows by doubling, and nothing grows past the cap.
TEST_F(ParticleTest, RoomForParticlesFollowsWhatLivesNotTheCap) {
    ParticleSystem* idle = Burst("Idle", 0, 1.0f);
    ParticleSystem* small = Burst("Small", 12, 1.0f);
    ParticleSystem* capped = Burst("Capped", 900, 1.0f);
    ParticleSystem* stream = Burst("Stream", 0, 10.0f);
    stream->rateOverTime = 60.0f;
    stream->duration = 10.0f;
    Frames(1);
    EXPECT_EQ(idle->particleRoom(), 0);
    EXPECT_EQ(small->particleCount(), 12);
    EXPECT_EQ(small->particleRoom(), 12);
    EXPECT_EQ(capped->particleCount(), 500);
    EXPECT_EQ(capped->particleRoom(), 500);
    Frames(299);  // 5 s: about 300 particles, one a frame
    EXPECT_GE(stream->particleCount(), 295);
    EXPECT_LE(stream->particleRoom(), 2 * stream->particleCount());
    EXPECT_LE(stream->particleRoom(), stream->maxParticles);
}

// A particle's place follows from its age alone (thrown up, pulled down): a second in sixty
// steps or in four puts it in the same place, the place of the throw's parabola.
TEST_F(ParticleTest, AParticlesPlaceComesFromItsAgeNotFromTheStepsTaken) {
    auto thrown = [&](const char* name) {
        ParticleSystem* ps = Burst(name, 1, 5.0f);
        ps->shape = ParticleSystem::Shape::Cone;
        ps->shapeAngle = 0.0f;
        ps->shapeRadius = 0.0f;
        ps->shapeDirection = 90.0f;  // straight up
        ps->startSpeed = {6.0f, 6.0f};
        ps->startSize = {0.2f, 0.2f};
        ps->gravityModifier = 1.0f;
        ps->Emit(1);
        ps->Stop(false, false);
        return ps;
    };
    ParticleSystem* fine = thrown("Fine");
    ParticleSystem* coarse = thrown("Coarse");
    for (int i = 0; i < 60; ++i) fine->Simulate(1.0f / 60.0f);
    for (int i = 0; i < 4; ++i) coarse->Simulate(0.25f);
    glm::vec2 lo, hi, lo2, hi2;
    ASSERT_TRUE(fine->WorldBounds(&lo, &hi));
    ASSERT_TRUE(coarse->WorldBounds(&lo2, &hi2));
    const float y = 6.0f * 1.0f - 0.5f * 9.81f * 1.0f;  // the centre after one second
    EXPECT_NEAR((lo.y + hi.y) / 2.0f, y, 1e-4f);
    EXPECT_NEAR((lo2.y + hi2.y) / 2.0f, y, 1e-4f);
    EXPECT_NEAR((lo.x + hi.x) / 2.0f, 0.0f, 1e-4f);
}

TEST_F(ParticleTest, StopKeepsLiveParticlesAndPlayStartsOver) {
    ParticleSystem* smoke = Burst("Smoke", 0, 1.0f);
    smoke->bursts.clear();
    // Without looping, the 0.1 s duration set by Burst would end the emission long before the 30
    // frames are over.
    smoke->looping = true;
    smoke->rateOverTime = 60.0f;
    Frames(30);
    int live = smoke->particleCount();
    // 60 per second for half a second gives 30; the tolerance allows for a particle at either
    // edge.
    EXPECT_NEAR(live, 30, 2);
    smoke->Stop();
    EXPECT_FALSE(smoke->isEmitting());
    Frames(1);
    EXPECT_LE(smoke->particleCount(), live);
    EXPECT_GT(smoke->particleCount(), 0);
    // 71 frames after the stop exceed the 1 s lifetime, so even the youngest particle is gone.
    Frames(70);
    EXPECT_EQ(smoke->particleCount(), 0);
    smoke->Play();
    Frames(30);
    EXPECT_NEAR(smoke->particleCount(), 30, 2);
    // With these arguments live particles vanish at once, with no frame in between.
    smoke->Stop(true, true);
    EXPECT_EQ(smoke->particleCount(), 0);
    // Emit adds particles immediately, even while the system is stopped.
    smoke->Emit(5);
    EXPECT_EQ(smoke->particleCount(), 5);
}

TEST_F(ParticleTest, ReactivatedEffectStartsAgain) {
    ParticleSystem* fx = Burst("Pooled", 8, 0.3f);
    // Half a second outlasts the 0.3 s lifetime, so the 8 particles counted below can only come
    // from a new burst.
    Frames(30);
    EXPECT_FALSE(fx->IsAlive());
    fx->gameObject().SetActive(false);
    fx->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(fx->particleCount(), 8);
}

// Runs the same scene in two engines, one after the other. Lifetimes are drawn from 0.2 to 2 s, so
// the per-frame counts agree only if the random draws repeat.
TEST(ParticleRepeatability, SameSceneSameParticles) {
    auto run = [] {
        Engine engine{EngineConfig{}};
        GameObject* o = GameObject::Create("Fx");
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->bursts = {{0.0f, 5}};
        ps->rateOverTime = 0;
        ps->startLifetime = {0.2f, 2.0f};
        ps->startSpeed = {1.0f, 5.0f};
        std::vector<int> counts;
        for (int i = 0; i < 90; ++i) {
            engine.Step(1.0 / 60.0);
            counts.push_back(ps->particleCount());
        }
        return counts;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(ParticleTest, TrailKeepsPointsForItsTimeAndClears) {
    GameObject* o = GameObject::Create("Shell");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->SetTime(0.25f);
    for (int i = 0; i < 60; ++i) {
        // Moving every frame gives the trail a new point each time: 0.25 s × 60 = 15 points kept.
        o->transform().SetPosition({i * 0.2f, 0, 0});
        Frames(1);
    }
    // About 0.25 s of points, one per frame.
    EXPECT_NEAR(trail->positionCount(), 15, 1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    trail->SetTime(0.0f);  // no trail at all
    for (int i = 0; i < 10; ++i) {
        // The object keeps moving, so an empty trail is due to the zero time and not to standing
        // still.
        o->transform().SetPosition({i * 0.2f, 1, 0});
        Frames(1);
    }
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
