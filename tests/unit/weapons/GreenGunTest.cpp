// The second tank's gun: the upper-barrel volley 0.05 s into a shot and the lower-barrel one
// 0.08 s later, the bullets per reload-speed level with their places, sizes and time scales,
// the turn of a steep shot, the flashes on both muzzles, and the shot's start point kept.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GunTestWorld.h"
#include "core/BaseValue.h"
#include "grid/ObjectPooler.h"
#include "grid/ParticleMuzzleFlashPooler.h"
#include "grid/PoolerManager.h"
#include "platform/object/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/object/Template.h"
#include "support/TestHarness.h"
#include "platform/object/Transform.h"
#include "scenes/GreenTankContent.h"
#include "scenes/WeaponsContent.h"
#include "upgrades/ButtonUpgrade.h"
#include "upgrades/CanvasUpgrade.h"
#include "weapons/BallisticMotionForProjectile.h"
#include "weapons/ClassicProjectile.h"
#include "weapons/GreenGun.h"

namespace {

constexpr float d = BaseValue::y_distance_between_2_bullet;
const glm::vec3 kPivot(0.44f, -0.63f, 0.0f);
const glm::vec3 kFlat(kPivot.x + 12, kPivot.y + 1, 0);
const glm::vec3 kSteep(kPivot.x + 7.5f, kPivot.y + 9.5f, 0);
const glm::vec3 X(1, 0, 0), Y(0, 1, 0);

// One expected shell, filled in field order. {kPivot, true, false, 1.0f, 0.9f, 1.0f} is an unseen
// main shell at the pivot, full size, running at 0.9 of the solved time scale with the solved
// velocity and gravity unchanged.
struct Shell {
    glm::vec3 at;
    bool main;
    bool visible;
    float scale;
    float timeScale;  // of the shot's solution s
    float speed;      // of the solved velocity and gravity
};

class GreenGunTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterWeaponsTemplates();
        World& w = h.world();
        w.BeginBuild();
        pieces.Build();
        reload = pieces.reload;
        manager = pieces.manager;
        flashes = pieces.flashes;
        mount = GameObject::Create("Mount");
        mount->transform().SetPosition(kPivot);
        AttachGreenGun(mount);
        w.EndBuild();
        manager->ChangeObjectPool(2);
        // The checked cast gives null for any other kind of gun, so the assertion below covers
        // both a missing gun and a wrong one.
        gun = dynamic_cast<GreenGun*>(Gun::instance);
        ASSERT_NE(gun, nullptr);
        gun->bulletSpeed = 15;
        gun->power = 1;
    }

    std::vector<GameObject*> ActiveShells() const { return pieces.ActiveShells(); }
    std::vector<GameObject*> ActiveFlashes() const { return pieces.ActiveFlashes(); }
    // Holds the shells where they were spawned (they would fly on, and the unseen main one end
    // at the muzzle, between the volleys).
    void Freeze() {
        // Switches off only the motion component; the shell stays active and is still counted.
        // Recall has to switch it on again, because the pool hands the same objects out for later
        // shots.
        for (GameObject* o : ActiveShells()) o->GetComponent<BallisticMotionForProjectile>()->SetEnabled(false);
    }
    // Frames with every shell held where it was spawned.
    void RunFrozen(double seconds) {
        // Time is rounded to whole frames at 60 a second: 0.02 s is 1 frame, 0.06 s is 4 and 0.03
        // s is 2. Freezing after each single frame catches a new shell in the frame it appears,
        // before it can move off.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0)); ++i) {
            h.RunFrames(1);
            Freeze();
        }
    }
    // As if every shell had flown and ended, and the flashes gone.
    void Recall() {
        // Shells are put away first and time runs afterwards, so a lower volley still waiting
        // would fire during that run and leave an active shell. Where shells are counted
        // afterwards, call this only once both volleys are out.
        for (GameObject* o : manager->projectilePooler->pooledObjects) {
            o->SetActive(false);
            auto* m = o->GetComponent<BallisticMotionForProjectile>();
            m->impulse = glm::vec3(0.0f);
            m->SetEnabled(true);
        }
        h.RunSeconds(0.1);
    }

    TestHarness h;
    GunTestWorld pieces;
    ButtonUpgrade* reload = nullptr;
    PoolerManager* manager = nullptr;
    ParticleMuzzleFlashPooler* flashes = nullptr;
    GameObject* mount = nullptr;
    GreenGun* gun = nullptr;
};

TEST_F(GreenGunTest, TheGreenTanksPoolHoldsItsOwnShells) {
    GameObject* shell = manager->projectilePooler->pooledObjects.at(0);
    const SpriteRenderer* sprite = shell->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->sprite(), nullptr);
    EXPECT_EQ(sprite->sprite()->path, "Textures/Projectiles/shell_tank2");
}

TEST_F(GreenGunTest, UpperVolleyAfterFiveHundredthsLowerVolleyEightHundredthsLater) {
    // Each upper volley starts with the unseen main shell at the pivot. At level 99 one visible
    // shell leaves each barrel, at 100 two smaller ones do. Flat shots stack along y, steep ones
    // along x. The lower shell of the steep pair is the exception: it is also set 0.8 d down and
    // flies at 0.98 of the speed.
    const struct {
        int32_t level;
        glm::vec3 target;
        std::vector<Shell> upper, lower;  // in spawn order
    } cases[] = {
        {99,
         kFlat,
         {{kPivot, true, false, 1.0f, 0.9f, 1.0f}, {kPivot + 0.8f * d * Y, false, true, 1.0f, 0.81f, 1.0f}},
         {{kPivot - 0.8f * d * Y, false, true, 1.0f, 0.81f, 1.0f}}},
        {99,
         kSteep,
         {{kPivot, true, false, 1.0f, 0.9f, 1.0f}, {kPivot - 0.8f * d * X, false, true, 1.0f, 0.81f, 1.0f}},
         {{kPivot + 0.8f * d * X - 0.8f * d * Y, false, true, 1.0f, 0.81f, 0.98f}}},
        {100,
         kFlat,
         {{kPivot, true, false, 0.7f, 0.81f, 1.0f},
          {kPivot + 0.5f * d * Y, false, true, 0.7f, 0.81f, 1.0f},
          {kPivot + 1.1f * d * Y, false, true, 0.7f, 0.81f, 1.0f}},
         {{kPivot - 0.7f * d * Y, false, true, 0.7f, 0.81f, 1.0f},
          {kPivot - 1.3f * d * Y, false, true, 0.7f, 0.81f, 1.0f}}},
        {100,
         kSteep,
         {{kPivot, true, false, 0.7f, 0.81f, 1.0f},
          {kPivot - 0.5f * d * X, false, true, 0.7f, 0.81f, 1.0f},
          {kPivot - 1.1f * d * X, false, true, 0.7f, 0.81f, 1.0f}},
         {{kPivot + d * X, false, true, 0.7f, 0.81f, 1.0f}, {kPivot + 1.6f * d * X, false, true, 0.7f, 0.81f, 1.0f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.target == kSteep ? " steep" : " flat"));
        Recall();
        reload->upgradeData.level = c.level;
        float g, s;
        const glm::vec3 v = GreenGun::_CalculateVeloc(kPivot, c.target, 15, g, s);

        gun->FirePerRate(c.target);
        EXPECT_EQ(gun->state, Gun::State::Firing) << "the cadence counts from the order";
        h.RunSeconds(0.04);
        EXPECT_TRUE(ActiveShells().empty()) << "the clip plays first";
        EXPECT_TRUE(ActiveFlashes().empty());
        // One frame more, which carries the shot past 0.05 s. The 4 frames after the flash check
        // stay short of the lower volley at 0.13 s, and the last 2 pass it.
        RunFrozen(0.02);
        ASSERT_EQ(ActiveShells().size(), c.upper.size());
        ASSERT_EQ(ActiveFlashes().size(), 1u);
        const glm::vec3 up = gun->muzzlePosUp->position();
        // Height alone is compared, since it is what tells the two muzzles apart.
        EXPECT_NEAR(ActiveFlashes()[0]->transform().position().y, up.y, 1e-4f) << "on the upper muzzle";
        RunFrozen(0.06);
        EXPECT_EQ(ActiveShells().size(), c.upper.size()) << "the lower barrel waits 0.08 s";
        EXPECT_TRUE(ActiveFlashes().empty()) << "a flash lasts 0.05 s";
        RunFrozen(0.03);
        const std::vector<GameObject*> shells = ActiveShells();
        ASSERT_EQ(shells.size(), c.upper.size() + c.lower.size());
        ASSERT_EQ(ActiveFlashes().size(), 1u);
        EXPECT_NEAR(ActiveFlashes()[0]->transform().position().y, gun->muzzlePosDown->position().y, 1e-4f);

        // Upper shells come before lower ones because the list is matched in spawn order. That
        // holds only if Recall left no shell active before the shot.
        std::vector<Shell> expected = c.upper;
        expected.insert(expected.end(), c.lower.begin(), c.lower.end());
        int visible = 0;
        for (std::size_t i = 0; i < shells.size(); ++i) {
            SCOPED_TRACE(i);
            const Shell& e = expected[i];
            const auto* p = shells[i]->GetComponent<ClassicProjectile>();
            const auto* m = shells[i]->GetComponent<BallisticMotionForProjectile>();
            const glm::vec3 at = shells[i]->transform().position();
            EXPECT_NEAR(at.x, e.at.x, 1e-5f);
            EXPECT_NEAR(at.y, e.at.y, 1e-5f);
            EXPECT_EQ(p->isMainBullet, e.main);
            EXPECT_EQ(p->isVisible, e.visible);
            visible += p->isVisible ? 1 : 0;
            EXPECT_NEAR(shells[i]->transform().localScale().x, e.scale, 1e-6f);
            EXPECT_NEAR(m->timeScale, s * e.timeScale, 1e-6f);
            // Gravity and launch velocity take the same factor, so the 0.98 shell is slowed in
            // both.
            EXPECT_NEAR(m->gravity, g * e.speed, 1e-4f);
            EXPECT_NEAR(m->impulse.x, v.x * e.speed, 1e-4f);
            EXPECT_NEAR(m->impulse.y, v.y * e.speed, 1e-4f);
        }
        // With rows at 99 and 100, this also fixes the threshold: the constant has to be exactly
        // 100 for both to hold.
        EXPECT_EQ(visible, c.level < BaseValue::level_add_bullet1_tank2 ? 2 : 4) << "bullets the player sees";
    }
}

TEST_F(GreenGunTest, ASteepPairTurnsTheGunFiveDegreesBelowItsLaunchAngle) {
    float g, s;
    const glm::vec3 v = GreenGun::_CalculateVeloc(kPivot, kSteep, 15, g, s);
    const float theta = std::atan2(v.y, v.x) * 57.29578f;
    ASSERT_GT(theta, 45.0f);
    gun->FirePerRate(kSteep);
    // Just past the upper volley, which is what turns the gun, and too early for the lower one at
    // 0.13 s.
    h.RunSeconds(0.06);
    EXPECT_NEAR(gun->transform().eulerAngles().z, theta - 5.0f, 1e-3f);

    // A flat pair points the gun along its launch direction; the four-shell volley leaves it
    // (until its main shell leaves the barrel).
    Recall();
    const glm::vec3 vf = GreenGun::_CalculateVeloc(kPivot, kFlat, 15, g, s);
    gun->FirePerRate(kFlat);
    h.RunSeconds(0.06);
    EXPECT_NEAR(gun->transform().eulerAngles().z, std::atan2(vf.y, vf.x) * 57.29578f, 1e-3f);
    Recall();
    reload->upgradeData.level = 100;
    // 33 degrees is well away from the steep launch angle, which is above 45, so a turn by either
    // volley would show. The shells are held because the main one would turn the gun on leaving
    // the barrel.
    gun->transform().SetEulerAngles({0, 0, 33});
    gun->FirePerRate(kSteep);
    RunFrozen(0.15);
    EXPECT_NEAR(gun->transform().eulerAngles().z, 33.0f, 1e-3f);
}

TEST_F(GreenGunTest, TheLowerVolleyLeavesFromWhereTheShotBegan) {
    gun->FirePerRate(kFlat);
    // 4 frames, about 0.067 s: the upper volley is out and the lower one is pending. The 5 frames
    // after the move bring the shot to 0.15 s.
    RunFrozen(0.06);
    // The tank drives on and the gun turns before the lower barrel fires.
    mount->transform().SetPosition(kPivot + glm::vec3(2, 0, 0));
    gun->transform().SetEulerAngles({0, 0, 40});
    RunFrozen(0.09);
    const std::vector<GameObject*> shells = ActiveShells();
    ASSERT_EQ(shells.size(), 3u);
    const glm::vec3 at = shells[2]->transform().position();
    // The mount now stands 2 further right, yet the third shell starts at the old x and 0.8 d
    // below the old pivot. The place is fixed when the shot is ordered, not read again when the
    // lower barrel fires.
    EXPECT_NEAR(at.x, kPivot.x, 1e-5f);
    EXPECT_NEAR(at.y, kPivot.y - 0.8f * d, 1e-5f);
}

TEST_F(GreenGunTest, ShotsCloserThanAVolleyOverlap) {
    gun->FirePerRate(kFlat);
    RunFrozen(0.1);
    EXPECT_EQ(ActiveShells().size(), 2u);
    gun->FirePerRate(kFlat);  // the first shot's lower barrel has not fired yet
    // The second order at 0.1 s neither cancels nor delays the first: lower volley at 0.13 s, then
    // the second shot's at 0.15 s and 0.23 s. Two shots of three shells make 6, the unseen main
    // ones included, as holding them keeps them from ending.
    RunFrozen(0.2);
    EXPECT_EQ(ActiveShells().size(), 6u);
}

}  // namespace
