// The classic gun's shot: bullets by reload-speed level, their spread and arc, the muzzle flash,
// leaving the barrel, and the shell's hits on blocks and the ground.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GunTestWorld.h"
#include "core/BaseValue.h"
#include "grid/DynamicGrid.h"
#include "grid/Enemy.h"
#include "grid/ObjectPooler.h"
#include "grid/ParticleBulletHit.h"
#include "grid/ParticleMuzzleFlashPooler.h"
#include "grid/PoolerManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/object/Template.h"
#include "support/TestHarness.h"
#include "platform/render/TrailRenderer.h"
#include "platform/object/Transform.h"
#include "scenes/WeaponsContent.h"
#include "upgrades/ButtonUpgrade.h"
#include "upgrades/CanvasUpgrade.h"
#include "weapons/BallisticMotionForProjectile.h"
#include "weapons/ClassicGun.h"
#include "weapons/ClassicProjectile.h"

namespace {

// The spread tables below count in this spacing, so the expected places follow BaseValue if it
// changes.
constexpr float d = BaseValue::y_distance_between_2_bullet;
const glm::vec3 kPivot(0.42f, -0.65f, 0.0f);

// The gun on a bare mount, the shell pool of the first tank and the two effect pools.
class ClassicGunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Templates are registered before anything is built, because LoadTemplate below and the
        // objects attached to the mount look prefabs up by name. Pool sizes and prefabs are filled
        // in before EndBuild, and Gun::instance is read only after it.
        RegisterWeaponsTemplates();
        World& w = h.world();
        w.BeginBuild();
        pieces.Build();
        reload = pieces.reload;
        manager = pieces.manager;
        flashes = pieces.flashes;
        GameObject* pools = pieces.pools;
        hits = GameObject::Create("Hits", pools)->AddComponent<ParticleBulletHit>();
        hits->pooledObject = LoadTemplate("Prefabs/Effects/BulletHit");
        hits->pooledAmount = 2;
        gridObj = GameObject::Create("Grid");
        grid = gridObj->AddComponent<DynamicGrid>();
        mount = GameObject::Create("Mount");
        mount->transform().SetPosition(kPivot);
        AttachClassicGun(mount);
        w.EndBuild();
        // Picks the first tank's shells as the current projectilePooler. RecallShells and the
        // field test go through that pointer, so this has to come before either is used.
        manager->ChangeObjectPool(1);
        gun = static_cast<ClassicGun*>(Gun::instance);
        ASSERT_NE(gun, nullptr);
        // Fixed statistics that the expected numbers rest on: speed 15 is the horizontal launch
        // speed checked below, and power 1 takes a block from 100 health to 99.
        gun->bulletSpeed = 15;
        gun->power = 1;
    }

    std::vector<GameObject*> ActiveShells() const { return pieces.ActiveShells(); }
    // As if every shell had flown and ended: a flown shell has used up its launch impulse.
    void RecallShells() {
        // Only activity and impulse are put back. The scale a shot gave a shell stays on it, which
        // decides the order of the cases in the spread test and is the subject of the reuse test.
        for (GameObject* o : manager->projectilePooler->pooledObjects) {
            o->SetActive(false);
            o->GetComponent<BallisticMotionForProjectile>()->impulse = glm::vec3(0.0f);
        }
    }

    // Builds a 2 by 2 block under the grid object, tagged as the shell's hit code expects. Gravity
    // is switched off so that it stays at its place while frames run. Health is set after the
    // component is added, and the static flag is touched only when asked for.
    Enemy* Block(glm::vec3 at, double health, bool isStatic) {
        GameObject* b = GameObject::Create("Block", gridObj);
        b->SetTag("Enemy");
        b->transform().SetPosition(at);
        auto* body = b->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0.0f);
        b->AddComponent<BoxCollider2D>()->SetSize({2, 2});
        Enemy* e = b->AddComponent<Enemy>();
        e->healthPoint = health;
        if (isStatic) e->SetIsStatic(true);
        return e;
    }

    // Declared first so that it is destroyed last: the raw pointers below refer to objects living
    // in its world.
    TestHarness h;
    GunTestWorld pieces;
    PoolerManager* manager = nullptr;
    ParticleMuzzleFlashPooler* flashes = nullptr;
    ParticleBulletHit* hits = nullptr;
    GameObject* gridObj = nullptr;
    DynamicGrid* grid = nullptr;
    GameObject* mount = nullptr;
    ClassicGun* gun = nullptr;
    ButtonUpgrade* reload = nullptr;
};

TEST_F(ClassicGunTest, BulletsByReloadSpeedLevelAndSpread) {
    const glm::vec3 flat(kPivot.x + 12, kPivot.y + 1, 0);
    // The straight line to this target already rises at about 52 degrees (9.5 up over 7.5 across),
    // and a shell under gravity must start steeper still. The flat target's line rises at only
    // about 5 degrees.
    const glm::vec3 steep(kPivot.x + 7.5f, kPivot.y + 9.5f, 0);
    const glm::vec3 x(1, 0, 0), y(0, 1, 0);
    // Level 69 has to come first: it expects full-size shells, while the later cases leave the
    // pooled ones at 0.7. From level 70 three shells leave, but the middle, main one is unseen, so
    // the player sees two; from 140 it is shown too and the outer ones move apart, from 0.4 d to
    // 0.7 d on a flat shot.
    const struct {
        int32_t level;
        glm::vec3 target;
        std::vector<float> offsets;  // along x (steep) or y (flat), spawn order
        int mainIndex;
        bool mainVisible;
        float scale;
    } cases[] = {
        {69, flat, {0}, 0, true, 1.0f},
        {70, flat, {-0.4f * d, 0, 0.4f * d}, 1, false, 0.7f},
        {70, steep, {-0.5f * d, 0, 0.5f * d}, 1, false, 0.7f},
        {139, steep, {-0.5f * d, 0, 0.5f * d}, 1, false, 0.7f},
        {140, flat, {-0.7f * d, 0, 0.7f * d}, 1, true, 0.7f},
        {140, steep, {-0.7f * d, 0, 0.7f * d}, 1, true, 0.7f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.target == steep ? " steep" : " flat"));
        reload->upgradeData.level = c.level;
        RecallShells();
        float g, s;
        // The same solver the gun uses gives the reference: v is the launch velocity, and g and s
        // are filled in as the gravity and time scale of that arc.
        const glm::vec3 v = ClassicGun::_CalculateVeloc(kPivot, c.target, 15, g, s);
        // Steepness is judged by the launch angle, not by the line to the target. The assertion
        // after it makes sure that each row's label agrees, since the label chose the offsets and
        // this flag chooses the axis.
        const bool isSteep = std::atan2(v.y, v.x) * 57.29578f > 45;
        ASSERT_EQ(isSteep, c.target == steep);

        gun->FirePerRate(c.target);
        EXPECT_EQ(gun->state, Gun::State::Firing);
        const std::vector<GameObject*> shells = ActiveShells();
        // Fatal on purpose: the loop indexes c.offsets by shell, so a different count would read
        // past its end.
        ASSERT_EQ(shells.size(), c.offsets.size());
        for (std::size_t i = 0; i < shells.size(); ++i) {
            SCOPED_TRACE(i);
            const auto* p = shells[i]->GetComponent<ClassicProjectile>();
            const auto* m = shells[i]->GetComponent<BallisticMotionForProjectile>();
            // Shells are spread across their flight: a flat volley is stacked along y, a steep one
            // set side by side along x. The first shell at level 140, steep, therefore starts 0.7
            // d left of the pivot at the pivot's own height.
            const glm::vec3 expected = kPivot + c.offsets[i] * (isSteep ? x : y);
            const glm::vec3 at = shells[i]->transform().position();
            EXPECT_NEAR(at.x, expected.x, 1e-5f);
            EXPECT_NEAR(at.y, expected.y, 1e-5f);
            EXPECT_EQ(p->isMainBullet, static_cast<int>(i) == c.mainIndex);
            // Side shells are always marked visible; only the main one depends on the level. The
            // mark is separate from the sprite's alpha, which is 0 for visible shells too until
            // they leave the barrel.
            EXPECT_EQ(p->isVisible, static_cast<int>(i) != c.mainIndex || c.mainVisible);
            EXPECT_EQ(p->_renderer->color().a, 0.0f);  // hidden inside the barrel
            EXPECT_EQ(p->trail->time(), 0.0f);
            EXPECT_FALSE(p->isInCollision);
            EXPECT_NEAR(shells[i]->transform().localScale().x, c.scale, 1e-6f);
            // Both 0.9 factors: the shot's and the spawn's.
            EXPECT_NEAR(m->timeScale, s * 0.81f, 1e-6f);
            EXPECT_NEAR(m->gravity, g, 1e-4f);
            EXPECT_NEAR(m->impulse.x, v.x, 1e-4f);
            EXPECT_NEAR(m->impulse.y, v.y, 1e-4f);
        }
    }
}

TEST_F(ClassicGunTest, SpeedBoosterIsInTheShotsSpeed) {
    // No controller: factor 1. The arc's horizontal speed is the gun's bullet speed.
    gun->FirePerRate(glm::vec3(kPivot.x + 10, kPivot.y, 0));
    // The reload level is left as built, which gives a single shell, so the first entry is the
    // main one.
    const auto shells = ActiveShells();
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_NEAR(shells[0]->GetComponent<BallisticMotionForProjectile>()->impulse.x, 15.0f, 1e-4f);
}

TEST_F(ClassicGunTest, PooledShellKeepsTheSmallScaleWhenReusedForOneBullet) {
    // The three-shell shot shrinks the shells to 0.7. The single-shell shot afterwards does not
    // write the scale, so it goes out at 0.7 where an unused shell would be at 1.0. Resetting the
    // scale on reuse would change this test's expected value.
    reload->upgradeData.level = 140;
    gun->FirePerRate(glm::vec3(kPivot.x + 12, 0, 0));
    RecallShells();
    reload->upgradeData.level = 1;
    gun->FirePerRate(glm::vec3(kPivot.x + 12, 0, 0));
    const auto shells = ActiveShells();
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_NEAR(shells[0]->transform().localScale().x, 0.7f, 1e-6f);
}

TEST_F(ClassicGunTest, MuzzleFlashAtTheMuzzleForATenthOfASecond) {
    gun->transform().SetEulerAngles({0, 0, 20});
    gun->FirePerRate(glm::vec3(kPivot.x + 12, 0, 0));
    GameObject* flash = nullptr;
    for (GameObject* o : flashes->pooledObjects)
        if (o->activeSelf()) flash = o;
    ASSERT_NE(flash, nullptr);
    const glm::vec3 m = gun->muzzle->position();
    EXPECT_NEAR(flash->transform().position().x, m.x, 1e-5f);
    EXPECT_NEAR(flash->transform().position().y, m.y, 1e-5f);
    // The flash takes x and y from the muzzle but has a depth of its own, -9, as the hit effect
    // does further down.
    EXPECT_NEAR(flash->transform().position().z, -9.0f, 1e-5f);
    EXPECT_NEAR(flash->transform().eulerAngles().z, 20.0f, 1e-3f);
    // It rides on the muzzle while it lasts, and stays under its pool.
    mount->transform().SetPosition(kPivot + glm::vec3(1, 0, 0));
    gun->transform().SetEulerAngles({0, 0, 30});
    // Half of the flash's tenth of a second, so it must still be there and have followed the move
    // and the turn. The 0.1 s run further on brings the total to 0.15 s, past its end.
    h.RunSeconds(0.05);
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_NEAR(flash->transform().position().x, gun->muzzle->position().x, 1e-4f);
    EXPECT_NEAR(flash->transform().position().y, gun->muzzle->position().y, 1e-4f);
    EXPECT_NEAR(flash->transform().eulerAngles().z, 30.0f, 1e-3f);
    // The parent is still the pool, so the following is done by updating the flash's place and
    // angle, not by hanging it on the gun. The pool can then reuse it without moving it back.
    EXPECT_EQ(flash->transform().parent(), &flashes->transform());
    h.RunSeconds(0.1);
    EXPECT_FALSE(flash->activeSelf());
}

TEST_F(ClassicGunTest, LeavingTheBarrelShowsSideShellsAndTurnsTheGunByTheMainOne) {
    // Level 70 gives the unseen main shell at index 1 between two visible ones at 0 and 2. It
    // flies only to steer the barrel, so it ends on leaving it while the other two go on.
    reload->upgradeData.level = 70;
    const glm::vec3 target(kPivot.x + 12, kPivot.y + 4, 0);
    gun->FirePerRate(target);
    const auto shells = ActiveShells();
    ASSERT_EQ(shells.size(), 3u);
    // About 1.72 units at 15 x 0.81 x cos: well within half a second.
    for (int i = 0; i < 30 && shells[1]->activeSelf(); ++i) h.RunFrame();
    EXPECT_FALSE(shells[1]->activeSelf()) << "the invisible main shell is removed at the muzzle";
    for (int i : {0, 2}) {
        ASSERT_TRUE(shells[i]->activeSelf());
        const auto* p = shells[i]->GetComponent<ClassicProjectile>();
        EXPECT_EQ(p->_renderer->color(), Color::White());
        EXPECT_FLOAT_EQ(p->trail->time(), 0.07f);
    }
    // The barrel points where the main shell left it: up towards the target's arc.
    const float angle = gun->transform().eulerAngles().z;
    // Wide bounds, because the angle depends on the arc and on the frame in which the shell
    // leaves. The straight line to the target rises at about 18 degrees.
    EXPECT_GT(angle, 10.0f);
    EXPECT_LT(angle, 60.0f);
    // Seen from the pivot, the muzzle must lie in the direction the gun is turned to, which shows
    // that the muzzle moved with the barrel.
    const glm::vec3 tip = gun->muzzle->position() - kPivot;
    EXPECT_NEAR(std::atan2(tip.y, tip.x) * 57.29578f, angle, 1e-2f);
}

TEST_F(ClassicGunTest, BlockLatchFirstHitDamagesSecondClearsThirdDamages) {
    Enemy* block = Block({15, 0, 0}, 100, false);
    grid->shotToStaticStack = 3;
    gun->FirePerRate(glm::vec3(15, 0, 0));
    GameObject* shell = ActiveShells().at(0);
    auto* p = shell->GetComponent<ClassicProjectile>();
    auto* blockCollider = block->GetComponent<BoxCollider2D>();
    shell->transform().SetPosition({14, 0.5f, 0});

    // The handler is called directly, with no frame run in between, so the latch alone decides
    // each result. A hit with the latch clear does damage and sets it; the next call only clears
    // it. The shell is already inactive for the second and third calls, and the handler still
    // answers them.
    p->OnTriggerEnter2D(blockCollider);
    EXPECT_EQ(block->healthPoint, 99);
    EXPECT_TRUE(p->isInCollision);
    EXPECT_FALSE(shell->activeSelf());
    EXPECT_EQ(grid->shotToStaticStack, 0);  // a breakable block resets the wasted-shell count
    GameObject* effect = nullptr;
    for (GameObject* o : hits->pooledObjects)
        if (o->activeSelf()) effect = o;
    ASSERT_NE(effect, nullptr);
    // The effect appears 0.1 to the right of the shell's own place, 14 + 0.1, at the same height,
    // and not at the block's centre.
    EXPECT_NEAR(effect->transform().position().x, 14.1f, 1e-5f);
    EXPECT_NEAR(effect->transform().position().y, 0.5f, 1e-5f);
    EXPECT_NEAR(effect->transform().position().z, -9.0f, 1e-5f);

    p->OnTriggerEnter2D(blockCollider);
    EXPECT_EQ(block->healthPoint, 99);
    EXPECT_FALSE(p->isInCollision);

    p->OnTriggerEnter2D(blockCollider);
    EXPECT_EQ(block->healthPoint, 98);
    EXPECT_TRUE(p->isInCollision);

    // Re-activation clears the latch.
    shell->SetActive(true);
    EXPECT_FALSE(p->isInCollision);
}

TEST_F(ClassicGunTest, StaticBlockCountsAWastedShellAndTakesNoDamage) {
    Enemy* wall = Block({15, 0, 0}, 50, true);
    gun->FirePerRate(glm::vec3(15, 0, 0));
    auto* p = ActiveShells().at(0)->GetComponent<ClassicProjectile>();
    p->OnTriggerEnter2D(wall->GetComponent<BoxCollider2D>());
    EXPECT_EQ(grid->shotToStaticStack, 1);
    EXPECT_EQ(wall->healthPoint, 50);
    EXPECT_FALSE(p->gameObject().activeSelf());
}

TEST_F(ClassicGunTest, ShellFliesIntoABlockAndIntoTheGround) {
    // A real flight through the physics: the first block on the arc takes the hit.
    Enemy* block = Block({kPivot.x + 10, kPivot.y + 0.5f, 0}, 100, false);
    // A frozen body cannot be pushed by the shell, so the block stays on the arc and the drop to
    // 99 means exactly one hit.
    block->Rigid()->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    gun->FirePerRate(glm::vec3(kPivot.x + 10, kPivot.y, 0));
    h.RunSeconds(1.5);
    EXPECT_EQ(block->healthPoint, 99);
    EXPECT_TRUE(ActiveShells().empty());

    // A static ground piece: a shell aimed below its top ends there with a hit effect.
    block->gameObject().SetActive(false);
    GameObject* ground = GameObject::Create("Ground");
    ground->SetTag("Ground");
    ground->transform().SetPosition({10, -4.15f, 0});
    // Centred at -4.15 and 4 high, the ground has its top at -2.15. The aim point at y = -3 lies
    // below that, so the shell meets the ground before it reaches its target.
    ground->AddComponent<BoxCollider2D>()->SetSize({40, 4});
    // The block's hit may have left an effect showing; clearing the pool makes the count at the
    // end that of the ground hit alone.
    for (GameObject* o : hits->pooledObjects) o->SetActive(false);
    gun->FirePerRate(glm::vec3(kPivot.x + 9, -3, 0));
    // Stops on the frame the shell ends, so its effect is counted before it can run out. The limit
    // of 120 frames keeps a shell that never lands from hanging the test.
    for (int i = 0; i < 120 && !ActiveShells().empty(); ++i) h.RunFrame();
    EXPECT_TRUE(ActiveShells().empty());
    int effects = 0;
    for (GameObject* o : hits->pooledObjects) effects += o->activeSelf() ? 1 : 0;
    EXPECT_EQ(effects, 1);
}

// A shell that leaves the view flies on while it is over the play field (a narrow window's view
// can end short of the grid), and goes when it is anywhere else.
TEST_F(ClassicGunTest, ShellOutOfViewLivesOnlyOverThePlayField) {
    // The grid's place is the middle of its bottom edge: 14 wide around 17.5 spans x from 10.5 to
    // 24.5, and 11.2 high from -2.15 puts the top at 9.05, the number used in the last case.
    gridObj->transform().SetPosition({17.5f, -2.15f, 0.0f});
    grid->gridSize = {14.0f, 11.2f};
    grid->cellSize = {2.0f, 2.0f};
    struct Case {
        glm::vec3 at;
        bool flies;
        const char* where;
    } cases[] = {
        {{kPivot.x + 3.0f, 15.0f, 0.0f}, true, "above the stretch to the grid"},
        {{24.0f, -1.0f, 0.0f}, true, "over the grid's far column"},
        {{kPivot.x - 0.5f, 0.0f, 0.0f}, true, "just behind the muzzle"},
        {{27.5f, 3.0f, 0.0f}, false, "past the grid's far side"},
        {{kPivot.x - 3.0f, 0.0f, 0.0f}, false, "behind the gun"},
        {{12.0f, 9.05f + ClassicProjectile::kFieldHeadroom + 1.0f, 0.0f}, false, "far above the grid"},
    };
    for (const Case& c : cases) {
        RecallShells();
        GameObject* shell = manager->projectilePooler->GetPooledObject();
        shell->SetActive(true);
        shell->transform().SetPosition(c.at);
        // Called by hand, so no camera is needed: only the shell's place and the grid decide
        // whether it stays active.
        shell->GetComponent<ClassicProjectile>()->OnBecameInvisible();
        EXPECT_EQ(shell->activeSelf(), c.flies) << c.where;
    }
    // Without a grid there is no field: leaving the view ends the shell.
    gridObj->SetActive(false);
    // The frame run next lets the destruction finish before the instance is checked. The fixture's
    // gridObj and grid must not be used after this.
    Destroy(gridObj);
    h.RunFrame();
    ASSERT_EQ(DynamicGrid::instance, nullptr);
    GameObject* shell = manager->projectilePooler->GetPooledObject();
    shell->SetActive(true);
    // Between the gun and where the grid stood, a place over the field while there was one, so
    // only the missing grid can end this shell.
    shell->transform().SetPosition({kPivot.x + 3.0f, 0.0f, 0.0f});
    shell->GetComponent<ClassicProjectile>()->OnBecameInvisible();
    EXPECT_FALSE(shell->activeSelf());
}

}  // namespace
