// The two small helpers of the item shells: the trail reset on re-use and the orientation step
// that faces an object along its arc without moving it.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/object/GameObject.h"
#include "support/LogCapture.h"
#include "support/TestHarness.h"
#include "platform/render/TrailRenderer.h"
#include "platform/object/Transform.h"
#include "weapons/BallisticMotion.h"
#include "weapons/TrailRendererHelper.h"

namespace {

// Signed difference of two angles in degrees, in (-180, 180].
float AngleDiff(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

TEST(TrailRendererHelper, ActivationDrawsNoStreakForOneFrameThenRestoresTheTrail) {
    TestHarness h;
    h.world().BeginBuild();
    GameObject* o = GameObject::Create("Missile");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->SetTime(0.3f);
    auto* helper = o->AddComponent<TrailRendererHelper>();
    h.world().EndBuild();
    EXPECT_FLOAT_EQ(helper->mTime, 0.3f);
    h.RunFrame();
    EXPECT_FLOAT_EQ(trail->time(), 0.3f);

    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(trail->time(), 0.0f);
    h.RunFrame();
    EXPECT_FLOAT_EQ(trail->time(), 0.3f);

    // Switched off again before the frame ends: the restore is dropped with the routine, and the
    // next activation starts over.
    o->SetActive(false);
    o->SetActive(true);
    o->SetActive(false);
    EXPECT_EQ(trail->time(), 0.0f);
    o->SetActive(true);
    h.RunFrame();
    EXPECT_FLOAT_EQ(trail->time(), 0.3f);
}

TEST(TrailRendererHelper, WithoutATrailItLogsOnceAndDoesNothing) {
    TestHarness h;
    LogCapture log;
    GameObject* o = GameObject::Create("Plain");
    auto* helper = o->AddComponent<TrailRendererHelper>();
    EXPECT_EQ(helper->mTrail, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    o->SetActive(false);
    o->SetActive(true);
    h.RunFrame();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(BallisticMotion, FacesTheArcWithoutMovingAndStopsBelowTheFloor) {
    TestHarness h;
    GameObject* o = GameObject::Create("Shell");
    auto* m = o->AddComponent<BallisticMotion>();
    m->Initialize({2, 3, 0}, 10);
    m->AddImpulse({5, 5, 0});
    m->Step(0.02f);
    EXPECT_EQ(o->transform().position(), glm::vec3(2, 3, 0));
    // next = p + v dt - g dt^2 = (2.1, 3.096): about 43.8 degrees.
    EXPECT_NEAR(AngleDiff(o->transform().eulerAngles().z, std::atan2(0.096f, 0.1f) * 57.29578f), 0.0f, 1e-3f);
    EXPECT_EQ(m->impulse, glm::vec3(0.0f));
    EXPECT_EQ(m->lastPos, glm::vec3(2, 3, 0));

    // The owner moves it; the step follows the movement.
    o->transform().SetPosition({2.2f, 3.0f, 0});
    m->Step(0.02f);
    EXPECT_NEAR(AngleDiff(o->transform().eulerAngles().z, std::atan2(-0.004f, 0.2f) * 57.29578f), 0.0f, 1e-2f);

    o->transform().SetPosition({3, -5.5f, 0});
    m->Step(0.02f);
    EXPECT_FALSE(o->activeSelf());
}

}  // namespace
