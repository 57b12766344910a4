// Shells in flight: the cost of the Verlet step alone, and of whole frames of a gun firing three
// shells per shot with the speed booster on into a field of blocks (physics, triggers, pools,
// muzzle flashes and hit effects), with the heap allocations counted per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "flow/GameController.h"
#include "grid/DynamicGrid.h"
#include "grid/Enemy.h"
#include "grid/ObjectPooler.h"
#include "grid/ParticleBulletHit.h"
#include "grid/ParticleMuzzleFlashPooler.h"
#include "grid/PoolerManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/object/Template.h"
#include "support/TestHarness.h"
#include "platform/object/Transform.h"
#include "scenes/GreenTankContent.h"
#include "scenes/WeaponsContent.h"
#include "upgrades/ButtonUpgrade.h"
#include "upgrades/CanvasUpgrade.h"
#include "weapons/BallisticMotionForProjectile.h"
#include "weapons/ClassicGun.h"

#include "AllocationCounter.h"

namespace {

// N shells on their arcs, stepped as the physics step does (integration only).
void BM_ShellIntegrationStep(benchmark::State& state) {
    TestHarness h;
    const int n = static_cast<int>(state.range(0));
    std::vector<BallisticMotionForProjectile*> shells;
    float g = 0, s = 0;
    const glm::vec3 v = ClassicGun::_CalculateVeloc({0, 0, 0}, {14, 4, 0}, 30, g, s);
    auto reset = [&] {
        for (int i = 0; i < n; ++i) {
            shells[i]->gameObject().SetActive(true);
            shells[i]->Initialize({0.01f * i, 0, 0}, g, s * 0.81f);
            shells[i]->AddImpulse(v);
        }
    };
    for (int i = 0; i < n; ++i)
        shells.push_back(GameObject::Create("Shell")->AddComponent<BallisticMotionForProjectile>());
    reset();
    int steps = 0;
    for (auto _ : state) {
        for (auto* m : shells) m->Step(0.02f);
        if (++steps == 60) {  // a flight lasts about a second; start them over
            state.PauseTiming();
            reset();
            steps = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ShellIntegrationStep)->Arg(30)->Arg(300)->Arg(3000);

// Whole frames of a gun at its top bullet count, speed booster on, firing at a 7 x 8 field of
// blocks that never break: the classic gun at reload-speed level 140 (three shells a shot) or the
// green gun at level 100 (four seen and an unseen main one, in two volleys, each shot a routine).
void GunFramesBoosted(benchmark::State& state, bool green) {
    RegisterWeaponsTemplates();
    TestHarness h;
    World& w = h.world();
    w.BeginBuild();
    auto* panel = GameObject::Create("CanvasUpgrade")->AddComponent<CanvasUpgrade>();
    panel->buttonUpgradeReloadSpeed = GameObject::Create("buttonUpgradeReloadSpeed")->AddComponent<ButtonUpgrade>();
    panel->buttonUpgradeReloadSpeed->upgradeData.level = green ? 100 : 140;
    auto* controller = GameObject::Create("Controller")->AddComponent<GameController>();
    GameObject* pools = GameObject::Create("Pools");
    auto* manager = GameObject::Create("PoolerManager", pools)->AddComponent<PoolerManager>();
    auto* flashes = GameObject::Create("Flashes", pools)->AddComponent<ParticleMuzzleFlashPooler>();
    flashes->pooledObject = LoadTemplate("Prefabs/Effects/MuzzleFlash");
    flashes->pooledAmount = 6;
    auto* hits = GameObject::Create("Hits", pools)->AddComponent<ParticleBulletHit>();
    hits->pooledObject = LoadTemplate("Prefabs/Effects/BulletHit");
    hits->pooledAmount = 12;
    GameObject* gridObj = GameObject::Create("Grid");
    gridObj->transform().SetPosition({17.5f, -2.15f, 0});
    auto* grid = gridObj->AddComponent<DynamicGrid>();
    std::vector<Enemy*> blocks;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 8; ++c) {
            GameObject* b = GameObject::Create("Block", gridObj);
            b->SetTag("Enemy");
            b->transform().SetPosition({10.5f + 0.8f + 1.6f * c, -2.15f + 0.8f + 1.6f * r, 0});
            auto* body = b->AddComponent<Rigidbody2D>();
            body->SetConstraints(RigidbodyConstraints2D::FreezeAll);
            b->AddComponent<BoxCollider2D>()->SetSize({1.6f, 1.6f});
            Enemy* e = b->AddComponent<Enemy>();
            e->healthPoint = 1e15;
            blocks.push_back(e);
        }
    GameObject* mount = GameObject::Create("Mount");
    mount->transform().SetPosition({0.42f, -0.65f, 0});
    if (green)
        AttachGreenGun(mount);
    else
        AttachClassicGun(mount);
    w.EndBuild();
    controller->SetEnabled(false);
    controller->factorSpeed = 2;
    grid->cellSize = {1.6f, 1.6f};
    grid->enemies = blocks;
    manager->ChangeObjectPool(green ? 2 : 1);
    Gun::instance->bulletSpeed = 15;
    Gun::instance->reloadSpeed = 6.0;  // a high upgrade: a shot every ~5 frames with the booster
    Gun::instance->power = 1;

    h.RunSeconds(5);  // pools grown to their steady size
    const long long before = AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        h.RunFrame();
        ++frames;
    }
    const long long allocs = AllocationCount() - before;
    int inFlight = 0;
    for (GameObject* o : manager->projectilePooler->pooledObjects) inFlight += o->activeSelf() ? 1 : 0;
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocs) / frames);
    state.counters["shells_in_flight"] = inFlight;
    state.counters["shell_pool"] = static_cast<double>(manager->projectilePooler->pooledObjects.size());
}
void BM_GunFrameThreeShellsBoosted(benchmark::State& state) { GunFramesBoosted(state, false); }
BENCHMARK(BM_GunFrameThreeShellsBoosted)->Unit(benchmark::kMicrosecond);

void BM_GreenGunFrameFourShellsBoosted(benchmark::State& state) { GunFramesBoosted(state, true); }
BENCHMARK(BM_GreenGunFrameFourShellsBoosted)->Unit(benchmark::kMicrosecond);

}  // namespace
