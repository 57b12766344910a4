// The launcher's eight attacks in the real main scene: how many projectiles each one takes from
// its pools, in which frame each leaves, where it starts and how it is thrown.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "flow/GameController.h"
#include "grid/DynamicGrid.h"
#include "grid/Enemy.h"
#include "grid/ObjectPooler.h"
#include "grid/PoolerManager.h"
#include "integration/MainGameOptions.h"
#include "items/CanvasItem.h"
#include "items/Item7Projectile.h"
#include "items/MissileLauncher.h"
#include "platform/object/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestHarness.h"
#include "platform/object/Transform.h"
#include "weapons/Gun.h"

namespace fs = std::filesystem;

namespace {

// The main scene at level 501 (every item unlocked), the gun silenced, the tank parked.
struct Level501 {
    // The folder is named after the fixture's own address, so two fixtures alive at once don't
    // share a save file.
    fs::path dir;
    // Held by pointer because the harness may only be built once the save file exists, and must be
    // destroyed before the folder is deleted.
    std::unique_ptr<TestHarness> h;
    Level501() {
        dir = fs::temp_directory_path() /
              ("idlebarrage-attacks-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        // A later fixture can get the same address on the stack, so leftovers of an aborted run
        // are cleared first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The stream is a temporary: it closes, and so flushes, at the end of this statement,
        // before the harness starts and reads the level.
        std::ofstream(dir / PlayerPrefs::FileName) << "KEY_LEVEL : 501 : System.Int32";
        TestHarness::Options o = MainGameOptions(9);
        o.dataDir = dir;
        // The destructor below deletes the folder, so the harness is asked to leave it alone.
        o.keepDataDir = true;
        h = std::make_unique<TestHarness>(std::move(o));
        // Gun::instance is used without a null check on the next line, so the scene has to be
        // running by then.
        h->RunFrames(2);
        Gun::instance->SetEnabled(false);
        // The tank settles on the ground, and the launcher's anchors (which follow it) with it.
        h->RunSeconds(2.0);
    }
    ~Level501() {
        // The harness goes first, while its folder still exists. The error_code form of remove_all
        // keeps a failed delete from throwing out of the destructor.
        h.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// A snapshot of a projectile when Launches first sees it switched on: straight after the fire call
// for frame 0, otherwise after that frame has run. The values are copies, but object points at the
// pool's live copy, which keeps moving and may be switched off later.
struct Launch {
    int frame;     // frames after the fire call (0: by the call itself)
    glm::vec3 at;  // where it started
    glm::vec2 velocity;
    // In degrees, and possibly a whole turn away from the expected value, so compare it through
    // AngleDifference.
    float angle;
    GameObject* object;
};

// Every copy of the pools that was switched on by the fire call or in the next `frames` frames.
std::vector<Launch> Launches(TestHarness& h, std::vector<ObjectPooler*> pools, int frames,
                             const std::function<void()>& fire) {
    // The copies that were on at the last look. A copy is reported only when it goes from off to
    // on between two looks; one switched off and on again within a single frame goes unnoticed.
    std::set<GameObject*> active;
    // Launches of the same frame are appended in pool order and then list order, which need not be
    // the order in which they were fired.
    auto collect = [&](int frame, std::vector<Launch>& out) {
        for (ObjectPooler* pool : pools)
            for (GameObject* o : pool->pooledObjects) {
                const bool on = o->activeSelf();
                if (on && !active.count(o)) {
                    // A copy without a rigid body is still reported, with zero velocity.
                    const Rigidbody2D* body = o->GetComponent<Rigidbody2D>();
                    out.push_back({frame, o->transform().position(), body ? body->velocity() : glm::vec2(0.0f),
                                   o->transform().eulerAngles().z, o});
                    active.insert(o);
                } else if (!on) {
                    // Forgetting a copy that went off lets the same pooled object count again when
                    // it is reused for a later launch.
                    active.erase(o);
                }
            }
    };
    std::vector<Launch> out;
    collect(-1, out);  // what is already flying does not count
    out.clear();
    fire();
    // No frame has run yet, so these entries show exactly what the fire call set up, before
    // gravity or movement. With frames at 0 this is the only look taken.
    collect(0, out);
    for (int f = 1; f <= frames; ++f) {
        h.RunFrame();
        collect(f, out);
    }
    return out;
}

// Repeats are kept, because they carry the count: two rockets in frame 12 give 12, 12.
std::vector<int> Frames(const std::vector<Launch>& ls) {
    std::vector<int> out;
    for (const Launch& l : ls) out.push_back(l.frame);
    return out;
}

// The remainder lies between -180 and 180, so equal directions written differently compare as
// equal: 270 against -90 differs by 360, which becomes 0.
float AngleDifference(float a, float b) { return std::remainder(a - b, 360.0f); }

}  // namespace

// All attacks run one after another in the same scene. Each case watches only the pools it names,
// so item 2 is fired twice: once to time its carriers and once to time the small missiles.
TEST(ItemsAttack, EachAttackLaunchesItsProjectilesOnItsSchedule) {
    Level501 game;
    TestHarness& h = *game.h;
    MissileLauncher* m = MissileLauncher::instance;
    PoolerManager* p = PoolerManager::instance;
    ASSERT_NE(m, nullptr);
    const glm::vec3 target = DynamicGrid::instance->transform().position() + glm::vec3(0.0f, 2.0f, 0.0f);
    // Read after the fixture's two seconds of settling; taken earlier, the anchor could still be
    // moving with the tank.
    const glm::vec3 muzzle = m->lowerPosition->position();
    const glm::vec3 zero(0.0f);

    struct Case {
        const char* item;
        std::function<void()> fire;
        std::vector<ObjectPooler*> pools;
        int frames;
        std::vector<int> launchFrames;  // empty: checked below
    };
    // The schedules are in frames of 1/60 s. A wait ends in the first frame that reaches it: 0.7 s
    // is 42 frames, and the following 0.49 s is 29.4 frames, so it ends on the 30th, giving frame
    // 72. The lambdas capture locals by reference and must not outlive this test.
    const std::vector<Case> cases = {
        {"1", [&] { m->FireItem1(target, muzzle, zero, 10, 20, 30); }, {p->item1Pooler}, 10, {0}},
        // One carrier, its second half at 0.7 s, four small ones 0.49 s later.
        {"2 carriers", [&] { m->FireItem2(target, muzzle, zero, 10, 20, 30); }, {p->item2Pooler}, 80, {0, 42}},
        {"2 small",
         [&] { m->FireItem2(target, muzzle, zero, 10, 20, 30); },
         {p->item2SmallPooler},
         80,
         {72, 72, 72, 72}},
        {"3", [&] { m->FireItem3(target, muzzle, zero, 10, 20, 30); }, {p->item3Pooler}, 30, {0, 6, 12, 18, 24}},
        {"5", [&] { m->FireItem5(target); }, {p->item5Pooler}, 30, {0, 0, 12, 12, 24, 24}},
        {"6", [&] { m->FireItem6(target); }, {p->item6Pooler}, 10, {0}},
        {"7", [&] { m->FireItem7(target); }, {p->item7Pooler}, 10, {0}},
        {"8", [&] { m->FireItem8(target); }, {p->item8Pooler}, 10, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("item ") + c.item);
        EXPECT_EQ(Frames(Launches(h, c.pools, c.frames, c.fire)), c.launchFrames);
        // Also gives the pools their copies back, so that a projectile of one case isn't still
        // flying when item 2 is fired again.
        h.RunSeconds(5.0);  // everything of this attack is over
    }

    // Item 4: seven shells from one raised muzzle, 0.01 to 0.2 s apart (each wait at least a frame).
    const std::vector<Launch> napalm =
        Launches(h, {p->item4Pooler}, 80, [&] { m->FireItem4(target, muzzle, zero, 10, 20, 30); });
    // Fatal, because front(), back() and the indexing below need the shells to be there.
    ASSERT_EQ(napalm.size(), 7u);
    EXPECT_EQ(napalm.front().frame, 0);
    // Six waits of at most 0.2 s, or 12 frames each, end no later than frame 72.
    EXPECT_LE(napalm.back().frame, 72);
    for (std::size_t i = 1; i < napalm.size(); ++i) {
        const int gap = napalm[i].frame - napalm[i - 1].frame;
        // A 0.01 s wait is shorter than a frame of about 0.0167 s, so even the shortest gap shows
        // up as one whole frame.
        EXPECT_GE(gap, 1);
        EXPECT_LE(gap, 12);
        EXPECT_EQ(napalm[i].at, napalm[0].at) << "the muzzle is raised once per barrage";
    }
    const float raised = napalm[0].at.y - muzzle.y;
    EXPECT_GE(raised, m->randomDistance / 3.0f);
    EXPECT_LE(raised, m->randomDistance);
    for (const Launch& l : napalm) {
        // A 1 s arc to the target, spread up to 2 units a second up or down.
        EXPECT_FLOAT_EQ(l.velocity.x, target.x - l.at.x);
        // Half of 9.81 times one second squared is the climb needed to cancel gravity. A target 3
        // units above the start gives 3 + 4.905 = 7.905, and the shell may leave with 5.905 to
        // 9.905.
        EXPECT_NEAR(l.velocity.y, target.y - l.at.y + 4.905f, 2.0f);
    }
}

TEST(ItemsAttack, TheMissileFliesOneToTwoSecondsByItsStartingHeight) {
    Level501 game;
    MissileLauncher* m = MissileLauncher::instance;
    // The flight time below divides by randomDistance.
    ASSERT_GT(m->randomDistance, 0.0f);
    const glm::vec3 target(20.0f, 1.0f, 0.0f);
    const glm::vec3 muzzle = m->lowerPosition->position();
    // The starting height varies from shot to shot, so several shots check the link between height
    // and flight time at more than one point.
    for (int shot = 0; shot < 5; ++shot) {
        const std::vector<Launch> ls = Launches(*game.h, {PoolerManager::instance->item1Pooler}, 0,
                                                [&] { m->FireItem1(target, muzzle, glm::vec3(0.0f), 10, 20, 30); });
        ASSERT_EQ(ls.size(), 1u);
        const float r = ls[0].at.y - muzzle.y;
        ASSERT_GE(r, 0.0f);
        ASSERT_LE(r, m->randomDistance);
        // An unraised missile (r = 0) takes 2 s, a fully raised one 1 s, and one raised halfway
        // 1.5 s.
        const float time = 2.0f - r / m->randomDistance;
        const glm::vec3 v = MissileLauncher::CalculateVelocity(target, ls[0].at, time);
        EXPECT_FLOAT_EQ(ls[0].velocity.x, v.x);
        EXPECT_FLOAT_EQ(ls[0].velocity.y, v.y);
        // The missile is turned to point along its launch velocity; the factor converts radians to
        // degrees.
        EXPECT_NEAR(AngleDifference(ls[0].angle, std::atan2(v.y, v.x) * 57.29578f), 0.0f, 1e-3f);
        // Switched off at once, so the next shot doesn't start with this one still in flight.
        ls[0].object->SetActive(false);
    }
    // The arc formula itself: 2 s and 1 s flights reach the target under the world's gravity.
    for (const float t : {1.0f, 2.0f}) {
        // Starting at the origin makes the target its own displacement. For t = 2 the vertical
        // speed is (1 + 19.62) / 2 = 10.31, and 10.31 * 2 - 19.62 comes back to 1.
        const glm::vec3 from(0.0f, 0.0f, 0.0f);
        const glm::vec3 v = MissileLauncher::CalculateVelocity(target, from, t);
        EXPECT_NEAR(v.x * t, target.x, 1e-4f);
        EXPECT_NEAR(v.y * t - 0.5f * 9.81f * t * t, target.y, 1e-4f);
    }
}

TEST(ItemsAttack, TheSplittingMissileSplitsDownwardAndSlower) {
    Level501 game;
    TestHarness& h = *game.h;
    MissileLauncher* m = MissileLauncher::instance;
    PoolerManager* p = PoolerManager::instance;
    const glm::vec3 target(22.0f, 2.0f, 0.0f);
    const glm::vec3 muzzle = m->lowerPosition->position();
    GameObject* first = nullptr;
    glm::vec2 firstVelocity;
    float firstAngle = 0.0f;
    // The watch stops at frame 42, the very frame in which the second carrier appears, so both
    // carriers can be compared at the moment of the split.
    const std::vector<Launch> carriers =
        Launches(h, {p->item2Pooler}, 42, [&] { m->FireItem2(target, muzzle, glm::vec3(0.0f), 10, 20, 30); });
    ASSERT_EQ(carriers.size(), 2u);
    first = carriers[0].object;
    // Aimed 2 below the target on a 2 s arc, then thrown 2.3 higher.
    const glm::vec3 v = MissileLauncher::CalculateVelocity(target - glm::vec3(0, 2, 0), carriers[0].at, 2.0f);
    EXPECT_FLOAT_EQ(carriers[0].velocity.x, v.x);
    EXPECT_FLOAT_EQ(carriers[0].velocity.y, v.y + 2.3f);
    // Read again from the live object: carriers[0] still holds the launch velocity, while the
    // second carrier takes over the speed the first has after 42 frames of gravity.
    firstVelocity = first->GetComponent<Rigidbody2D>()->velocity();
    firstAngle = first->transform().eulerAngles().z;
    const Launch& second = carriers[1];
    EXPECT_NEAR(AngleDifference(second.angle, firstAngle), -9.5f, 1e-3f);
    EXPECT_NEAR(second.velocity.x, firstVelocity.x, 1e-4f);
    EXPECT_NEAR(second.velocity.y, firstVelocity.y - 2.3f, 1e-4f);
    EXPECT_EQ(first->transform().localScale(), glm::vec3(0.7f));
    EXPECT_EQ(second.object->transform().localScale(), glm::vec3(0.7f));

    // Nothing is fired here. The small missiles belong to the salvo already in the air and come 30
    // frames after the split, so the window must not be shorter.
    const std::vector<Launch> smalls = Launches(h, {p->item2SmallPooler}, 30, [] {});
    ASSERT_EQ(smalls.size(), 4u);
    EXPECT_FALSE(first->activeSelf()) << "a carrier is switched off when it splits";
    EXPECT_FALSE(second.object->activeSelf());
}

TEST(ItemsAttack, TheAirStrikeFallsOnFiveColumnsWhereverTheTargetIs) {
    Level501 game;
    MissileLauncher* m = MissileLauncher::instance;
    DynamicGrid* grid = DynamicGrid::instance;
    // The target lies far off the grid and the muzzle is at the origin; neither may show in the
    // bomb positions, which come from the grid and the top anchor.
    const std::vector<Launch> bombs = Launches(*game.h, {PoolerManager::instance->item3Pooler}, 30, [&] {
        m->FireItem3(glm::vec3(-50.0f, 40.0f, 0.0f), glm::vec3(0.0f), glm::vec3(0.0f), 10, 20, 30);
    });
    ASSERT_EQ(bombs.size(), 5u);
    const float top = m->topPosition->position().y;
    // The bombs leave in different frames, so their index is the firing order. They go from two
    // cells left of the grid's position to two cells right, and each starts 0.6 higher than the
    // one before, the fifth 2.4 above the anchor.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(bombs[i].at.x, grid->transform().position().x + static_cast<float>(i - 2) * grid->cellSize.x);
        EXPECT_NEAR(bombs[i].at.y, top + 0.6f * static_cast<float>(i), 1e-4f);
        EXPECT_NEAR(AngleDifference(bombs[i].angle, -90.0f), 0.0f, 1e-3f);
        EXPECT_EQ(bombs[i].object->GetComponent<Rigidbody2D>()->gravityScale(), 2.0f);
    }
}

TEST(ItemsAttack, TheSalvoFiresTwoRocketsPerLaunchPointStraightAtTheTarget) {
    Level501 game;
    MissileLauncher* m = MissileLauncher::instance;
    const glm::vec3 target(24.0f, 3.0f, 0.0f);
    const std::vector<Launch> rockets =
        Launches(*game.h, {PoolerManager::instance->item5Pooler}, 30, [&] { m->FireItem5(target); });
    // Fatal, because the loop finds the launch point of rocket i as i / 2: rockets 0 and 1 share
    // point 0, rockets 4 and 5 share point 2.
    ASSERT_EQ(rockets.size(), 2 * m->listItem5Pos.size());
    for (std::size_t i = 0; i < rockets.size(); ++i) {
        const glm::vec3 point = m->listItem5Pos[i / 2]->position();
        // CalculateVeloCity takes a speed as its last argument, while CalculateVelocity takes a
        // flight time; the two names differ by one capital. The aim is taken from the launch
        // point, not from the rocket's own offset start, which keeps the pair parallel.
        const glm::vec2 v = MissileLauncher::CalculateVeloCity(target, point, 20.0f);
        EXPECT_NEAR(glm::length(rockets[i].velocity), 20.0f, 1e-3f);
        EXPECT_NEAR(rockets[i].velocity.x, v.x, 1e-4f);
        EXPECT_NEAR(rockets[i].velocity.y, v.y, 1e-4f);
        // The pair flies side by side, 0.3 above and below its launch point.
        EXPECT_NEAR(std::fabs(rockets[i].at.y - point.y), 0.3f, 1e-4f);
        EXPECT_LT(std::fabs(rockets[i].at.x - point.x), 0.3f);
        EXPECT_EQ(rockets[i].at.z, -6.0f);
        EXPECT_EQ(rockets[i].object->GetComponent<SpriteRenderer>()->sprite(), m->spriteItem5);
    }
}

TEST(ItemsAttack, TheHeavyShellStartsOneToTenUnitsLeftOfTheReleasePoint) {
    Level501 game;
    MissileLauncher* m = MissileLauncher::instance;
    std::set<int> offsets;
    for (int shot = 0; shot < 40; ++shot) {
        const std::vector<Launch> ls = Launches(*game.h, {PoolerManager::instance->item6Pooler}, 0,
                                                [&] { m->FireItem6(glm::vec3(20.0f, 0.0f, 0.0f)); });
        ASSERT_EQ(ls.size(), 1u);
        const float k = ls[0].at.x - m->topPosition->position().x;
        // The offset is a whole number of units, not merely something between the limits.
        EXPECT_EQ(k, std::round(k));
        // Rounded before the cast, since a cast alone cuts towards zero and would turn -2.9999
        // into -2.
        offsets.insert(static_cast<int>(std::round(k)));
        EXPECT_EQ(ls[0].at.z, -6.0f);
        ls[0].object->SetActive(false);
    }
    // The set is sorted, so its first and last entries are the extremes of all forty shots.
    EXPECT_GE(*offsets.begin(), -10);
    EXPECT_LE(*offsets.rbegin(), -1);
    // Guards against an offset that hardly varies: more than five of the ten possible values have
    // to turn up.
    EXPECT_GT(offsets.size(), 5u);
}

TEST(ItemsAttack, TheBeamDropsThenSweepsSixteenUnitsAcrossTheGrid) {
    Level501 game;
    TestHarness& h = *game.h;
    MissileLauncher* m = MissileLauncher::instance;
    const float gridX = DynamicGrid::instance->transform().position().x;
    const float top = m->topPosition->position().y;
    // The target is the origin, yet the expected path below is built only from the grid's x and
    // the top anchor.
    m->FireItem7(glm::vec3(0.0f));
    GameObject* emitter = nullptr;
    for (GameObject* o : PoolerManager::instance->item7Pooler->pooledObjects)
        if (o->activeSelf()) emitter = o;
    ASSERT_NE(emitter, nullptr);
    auto* beam = emitter->GetComponent<Item7Projectile>();
    EXPECT_EQ(emitter->transform().position(), glm::vec3(gridX - 8.0f, top, -6.0f));
    // The first second is the drop of 10 units; by its end the laser is on.
    h.RunFrames(60);
    EXPECT_NEAR(emitter->transform().position().y, top - 10.0f, 1e-4f);
    EXPECT_TRUE(beam->isShotLaser);
    // Summed after the drop and before the sweep, so the later comparison covers only what the
    // sweep does. Every child of the grid must carry an Enemy, as the result of GetComponent is
    // used unchecked.
    const double healthBefore = [] {
        double sum = 0;
        for (std::size_t i = 0; i < DynamicGrid::instance->transform().childCount(); ++i)
            sum += DynamicGrid::instance->transform().GetChild(i)->gameObject().GetComponent<Enemy>()->healthPoint;
        return sum;
    }();
    // 2.5 s after the press, halfway through the sweep; strictly between the two ends shows that
    // the emitter glides and doesn't jump.
    h.RunFrames(90);
    EXPECT_GT(emitter->transform().position().x, gridX - 8.0f);
    EXPECT_LT(emitter->transform().position().x, gridX + 8.0f);
    h.RunFrames(90);  // 4 s after the press
    EXPECT_FALSE(emitter->activeSelf());
    EXPECT_FALSE(beam->isShotLaser);
    // The emitter's place can still be read after it was switched off, because pooled objects stay
    // alive.
    EXPECT_NEAR(emitter->transform().position().x, gridX + 8.0f, 1e-4f);
    double healthAfter = 0;
    for (std::size_t i = 0; i < DynamicGrid::instance->transform().childCount(); ++i)
        healthAfter += DynamicGrid::instance->transform().GetChild(i)->gameObject().GetComponent<Enemy>()->healthPoint;
    // The fixture switched the gun off, so the lost health can't come from its bullets.
    EXPECT_LT(healthAfter, healthBefore) << "the beam burned through the blocks under it";
}
