// The classic gun in the real main scene, headless and seeded: shells leave the barrel at the
// muzzle and turn it, the automatic fire damages the grid, a tap through the camera redirects
// the shots for 0.4 s, a held finger fires faster, touches outside the field are ignored, and a
// grid without targets draws no fire.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "flow/GameController.h"
#include "grid/DynamicGrid.h"
#include "grid/Enemy.h"
#include "grid/ObjectPooler.h"
#include "grid/PoolerManager.h"
#include "integration/MainGameOptions.h"
#include "platform/render/Camera.h"
#include "platform/object/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestHarness.h"
#include "platform/object/Transform.h"
#include "scenes/MainGameRefs.h"
#include "scenes/MainGameScene.h"
#include "scenes/WeaponsContent.h"
#include "ui/CanvasTop.h"
#include "weapons/BallisticMotionForProjectile.h"
#include "weapons/ClassicGun.h"
#include "weapons/ClassicProjectile.h"
#include "weapons/Tank.h"

namespace {

std::vector<GameObject*> ActiveShells() {
    std::vector<GameObject*> out;
    if (!PoolerManager::instance || !PoolerManager::instance->projectilePooler) return out;
    for (GameObject* o : PoolerManager::instance->projectilePooler->pooledObjects)
        if (o->activeSelf()) out.push_back(o);
    return out;
}

// Runs until the gun starts a reload wait, i.e. has just fired; false if it never does.
bool RunUntilShot(TestHarness& h, int maxFrames = 240) {
    for (int i = 0; i < maxFrames; ++i) {
        const Gun::State before = Gun::instance->state;
        h.RunFrame();
        if (before != Gun::State::Waiting && Gun::instance->state == Gun::State::Waiting) return true;
    }
    return false;
}

// A shot's launch velocity, read off the shells spawned in the frame it was fired (the impulse
// is used up by their first physics step, in the next frame).
struct ShotRecord {
    std::int64_t frame;
    glm::vec2 velocity;
};

// Plays `frames` frames and records every shot.
std::vector<ShotRecord> RecordShots(TestHarness& h, int frames, const std::function<void()>& afterFrame = {}) {
    std::vector<ShotRecord> shots;
    for (int i = 0; i < frames; ++i) {
        const Gun::State before = Gun::instance->state;
        h.RunFrame();
        if (afterFrame) afterFrame();
        if (before == Gun::State::Waiting || Gun::instance->state != Gun::State::Waiting) continue;
        for (GameObject* s : ActiveShells()) {
            const auto* m = s->GetComponent<BallisticMotionForProjectile>();
            if (m->impulse != glm::vec3(0.0f)) {
                shots.push_back({h.frame(), glm::vec2(m->impulse)});
                break;
            }
        }
    }
    return shots;
}

glm::vec2 VelocityTowards(glm::vec2 target) {
    float g, s;
    const glm::vec3 v = ClassicGun::_CalculateVeloc(Gun::instance->transform().position(), glm::vec3(target, 0.0f),
                                                    static_cast<float>(Gun::instance->bulletSpeed), g, s);
    return glm::vec2(v);
}

// Signed difference of two angles in degrees, in (-180, 180].
float AngleDiff(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

glm::vec2 ToScreen(glm::vec2 world) { return Camera::main()->WorldToScreenPoint(glm::vec3(world, 0.0f)); }

// A point of open sky inside the firing zone, above the first grid.
glm::vec2 SkyPoint() { return glm::vec2(DynamicGrid::instance->transform().position().x - 2.0f, 7.0f); }

TEST(WeaponsPlay, RedTankCarriesTheClassicGunWithBarrelMuzzleAndTrigger) {
    TestHarness h(MainGameOptions(5));
    ASSERT_TRUE(h.booted());
    h.RunFrame();
    auto* gun = dynamic_cast<ClassicGun*>(Gun::instance);
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(gun->transform().IsChildOf(Tank::instance->transform()));
    ASSERT_NE(gun->muzzle, nullptr);
    EXPECT_NEAR(glm::length(gun->muzzle->position() - gun->transform().position()), MainGameLayout::kBarrelLength,
                1e-4f);
    Transform* trigger = gun->transform().Find("NongSung");
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->gameObject().CompareTag("NongSung"));
    // Statistics of a first start.
    EXPECT_EQ(gun->power, 1);
    EXPECT_EQ(gun->bulletSpeed, 15);
    EXPECT_EQ(gun->reloadSpeed, 2.0);
}

TEST(WeaponsPlay, ShellsLeaveTheBarrelAtTheMuzzleAndTurnIt) {
    TestHarness h(MainGameOptions(5));
    h.RunFrame();
    ASSERT_TRUE(RunUntilShot(h));
    std::vector<GameObject*> shells = ActiveShells();
    ASSERT_EQ(shells.size(), 1u) << "one shell a shot below level 70 of the reload speed";
    GameObject* shell = shells[0];
    const auto* p = shell->GetComponent<ClassicProjectile>();
    EXPECT_EQ(p->_renderer->color().a, 0.0f);
    const glm::vec3 pivot = Gun::instance->transform().position();
    const glm::vec2 v = glm::vec2(shell->GetComponent<BallisticMotionForProjectile>()->impulse);

    int frames = 0;
    while (p->_renderer->color().a == 0.0f && shell->activeSelf() && frames < 60) {
        h.RunFrame();
        ++frames;
    }
    ASSERT_TRUE(shell->activeSelf());
    EXPECT_EQ(p->_renderer->color(), Color::White()) << "visible once out of the barrel";
    const float out = glm::length(glm::vec2(shell->transform().position() - pivot));
    EXPECT_GT(out, MainGameLayout::kBarrelLength);
    EXPECT_LT(out, MainGameLayout::kBarrelLength + 0.8f);
    // The barrel now points at the shell, close to the launch direction.
    const float launch = std::atan2(v.y, v.x) * 57.29578f;
    EXPECT_NEAR(AngleDiff(Gun::instance->transform().eulerAngles().z, launch), 0.0f, 8.0f);
}

TEST(WeaponsPlay, AutomaticFireDamagesTheGrid) {
    TestHarness h(MainGameOptions(5));
    h.RunFrame();
    double health = 0;
    for (Enemy* e : DynamicGrid::instance->enemies) health += e->healthPoint;
    const std::int64_t coins = GameController::instance->coin;
    h.RunSeconds(6);
    double after = 0;
    for (Enemy* e : DynamicGrid::instance->enemies) after += e->healthPoint;
    // Two shots a second and about 1.2 s of flight: ten shells land, a few of them where a block
    // was destroyed while they flew.
    EXPECT_LE(after, health - 5);
    EXPECT_GE(GameController::instance->coin, coins + 5 * 5);
}

TEST(WeaponsPlay, TapRedirectsFireForFourTenthsOfASecondThenAutomaticResumes) {
    TestHarness h(MainGameOptions(5));
    h.RunSeconds(1);
    Gun::instance->reloadSpeed = 12.0;  // a shot every few frames shows the window's edges
    const glm::vec2 sky = SkyPoint();
    ASSERT_TRUE(Gun::instance->IsInFiringZone(sky));
    const glm::vec2 atSky = VelocityTowards(sky);

    h.Tap(0, ToScreen(sky));
    std::int64_t lifted = -1;  // the frame that saw the finger lifted in the zone
    glm::vec2 pending(0.0f);
    const std::vector<ShotRecord> shots = RecordShots(h, 60, [&] {
        if (lifted >= 0 || Gun::instance->_touchPos.x == Gun::kNoTouch) return;
        lifted = h.frame();
        pending = Gun::instance->_touchPos;
    });
    ASSERT_GE(lifted, 0);
    EXPECT_LT(glm::length(pending - sky), 1e-3f) << "the camera turns the tap back into the world point";
    std::int64_t firstTap = -1, lastTap = -1, firstAutoAfter = -1;
    for (const ShotRecord& s : shots) {
        // The recoil moves the gun a little between shots; the sky and the blocks are far apart.
        const bool atTouch = glm::length(s.velocity - atSky) < 2.0f;
        if (atTouch) {
            if (firstTap < 0) firstTap = s.frame;
            lastTap = s.frame;
        } else if (firstTap >= 0 && firstAutoAfter < 0) {
            firstAutoAfter = s.frame;
        }
    }
    ASSERT_GE(firstTap, 0) << "the tap was not fired at";
    ASSERT_GE(firstAutoAfter, 0) << "automatic fire did not resume";
    // The window lasts 0.4 s (24 frames) after the frame the finger was lifted; a shot leaves
    // every 1 / 12.5 s, rounded up to frames (at most 7).
    EXPECT_LE(firstTap, lifted + 7);
    EXPECT_GE(lastTap, lifted + 24 - 7);
    EXPECT_LE(lastTap, lifted + 25);
    EXPECT_GE(firstAutoAfter, lifted + 24);
    EXPECT_LE(firstAutoAfter, lifted + 25 + 7);
    EXPECT_EQ(Gun::instance->_touchPos, glm::vec2(Gun::kNoTouch, Gun::kNoTouch));
}

TEST(WeaponsPlay, HeldTouchFiresAtTheFingerFaster) {
    TestHarness h(MainGameOptions(5));
    h.RunSeconds(1);
    const glm::vec2 sky = SkyPoint();
    h.TouchDown(0, ToScreen(sky));
    const std::vector<ShotRecord> held = RecordShots(h, 300);
    h.TouchUp(0);
    h.RunSeconds(1);
    const std::vector<ShotRecord> free = RecordShots(h, 300);

    auto check = [](const std::vector<ShotRecord>& shots, double interval) {
        ASSERT_GE(shots.size(), 6u);
        for (std::size_t i = 2; i < shots.size(); ++i) {
            const double gap = (shots[i].frame - shots[i - 1].frame) / 60.0;
            EXPECT_GT(gap, interval - 1e-6);
            EXPECT_LE(gap, interval + 2 / 60.0 + 1e-6);
        }
    };
    {
        SCOPED_TRACE("held: 1 / (R + 0.5)");
        check(held, 0.4);
    }
    {
        SCOPED_TRACE("automatic: 1 / R");
        check(free, 0.5);
    }
    const glm::vec2 atSky = VelocityTowards(sky);
    for (std::size_t i = 1; i < held.size(); ++i) EXPECT_LT(glm::length(held[i].velocity - atSky), 2.0f);
}

TEST(WeaponsPlay, TouchesOnTheTopBarLeftOfTheGunOrBelowTheTankAreIgnored) {
    TestHarness h(MainGameOptions(5));
    h.RunSeconds(1);
    const glm::vec3 gun = Gun::instance->transform().position();
    const float tankY = Tank::instance->transform().position().y;
    const float diamondY = CanvasTop::instance->GetTextDiamondPos().y;
    const float x = DynamicGrid::instance->transform().position().x;
    const glm::vec2 outside[] = {
        {x, diamondY - 0.5f},  // on the top bar
        {gun.x + 6.5f, 2.0f},  // left of the gun + 7
        {x, tankY - 2.5f},     // more than 2 below the tank
    };
    for (const glm::vec2 p : outside) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        ASSERT_FALSE(Gun::instance->IsInFiringZone(p));
        h.TouchDown(0, ToScreen(p));
        h.RunFrames(40);
        EXPECT_EQ(Gun::instance->_touchPos, glm::vec2(Gun::kNoTouch, Gun::kNoTouch));
        h.TouchUp(0);
        h.RunFrames(2);
        EXPECT_EQ(Gun::instance->_touchPos, glm::vec2(Gun::kNoTouch, Gun::kNoTouch));
    }
}

TEST(WeaponsPlay, GridWithoutTargetsDrawsNoFire) {
    TestHarness h(MainGameOptions(5));
    h.RunSeconds(1);
    // Every block indestructible: the grid offers no target, touch or no touch.
    for (Enemy* e : DynamicGrid::instance->enemies) e->isStatic = true;
    h.RunSeconds(2);  // shells in flight land
    const std::vector<ShotRecord> none = RecordShots(h, 120);
    h.TouchDown(0, ToScreen(SkyPoint()));
    const std::vector<ShotRecord> touched = RecordShots(h, 120);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(touched.empty());
    EXPECT_EQ(Gun::instance->state, Gun::State::Searching);
    EXPECT_TRUE(ActiveShells().empty());
}

}  // namespace
