// The whole game step of the real main scene, headless (no drawing):
//  - BM_HeaviestSceneFrame: the largest shipped map (7 x 8), the classic gun firing three
//    shells a shot with the speed booster's factor 2, blocks made unbreakable so the level
//    never ends: time per frame (mean from the benchmark, worst as a counter) and heap
//    allocations per frame in steady play;
//  - BM_IdleFastForward: ten minutes of idle play from a first start, as fast as it runs:
//    game seconds per wall second, and the level reached.
//
// Measured on the shared 15-core build machine (under load from other builds: best of several
// runs; the instruction counts are callgrind's for the 600 s idle run, start-up excluded):
//                              before the performance pass   after it
//   heaviest frame, mean       57-88 us                      45-70 us
//   allocations per frame      2.64                          0.010 (the periodic save only)
//   idle fast-forward          780-930 game s per wall s     1,290-1,450 game s per wall s
//   instructions per frame     74,400                        42,500
// The rest of an idle frame: Box2D's step 40%, the visibility pass 20%, the physics sync 18%
// (shells moved by their own motion code every step), component updates about 10%.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "flow/GameController.h"
#include "grid/DynamicGrid.h"
#include "grid/Enemy.h"
#include "grid/MapData.h"
#include "platform/Log.h"
#include "platform/TestHarness.h"
#include "scenes/MainGameScene.h"
#include "upgrades/ButtonUpgrade.h"
#include "upgrades/CanvasUpgrade.h"
#include "weapons/Gun.h"
#include "weapons/Tank.h"

#include "AllocationCounter.h"

namespace {

TestHarness::Options MainGame(std::uint64_t seed) {
    RegisterMainGameScene();
    TestHarness::Options o;
    o.scene = kMainGameSceneName;
    o.seed = seed;
    return o;
}

// Builds boss levels until the grid holds a map of the largest size (7 rows of 8).
bool LoadLargestMap(TestHarness& h) {
    GameController* gc = GameController::instance;
    DynamicGrid* grid = DynamicGrid::instance;
    for (int attempt = 0; attempt < 200; ++attempt) {
        grid->ClearAllEnemy();
        gc->SetCurrentLevel(995);
        grid->InitNextMap();
        h.RunFrame();
        if (grid->rows == 7 && grid->cols == 8) return true;
    }
    return false;
}

void BM_HeaviestSceneFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    TestHarness h(MainGame(3));
    h.RunSeconds(1.0);
    CanvasUpgrade::instance->buttonUpgradeReloadSpeed->upgradeData.level = 140;  // three shells a shot
    if (!LoadLargestMap(h)) {
        state.SkipWithError("no 7 x 8 map was drawn");
        return;
    }
    GameController::instance->factorSpeed = 2;
    for (Enemy* e : DynamicGrid::instance->enemies) e->SetHealthPoint(1e15);
    Gun::instance->reloadSpeed = 6.0;  // a well-upgraded gun: a shot every few frames
    h.RunSeconds(10.0);                 // pools and caches grown to their steady size

    const long long before = AllocationCount();
    std::int64_t frames = 0;
    double worst = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        h.RunFrame();
        const double dt = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        worst = std::max(worst, dt);
        ++frames;
    }
    const long long allocs = AllocationCount() - before;
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(frames));
    state.counters["worst_us"] = worst;
    state.counters["blocks"] = static_cast<double>(DynamicGrid::instance->enemies.size());
}
BENCHMARK(BM_HeaviestSceneFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_IdleFastForward(benchmark::State& state) {
    Log::SetQuiet(true);
    constexpr double kGameSeconds = 600.0;
    for (auto _ : state) {
        TestHarness h(MainGame(1));
        const auto t0 = std::chrono::steady_clock::now();
        h.RunSeconds(kGameSeconds);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(wall);
        state.counters["game_s_per_wall_s"] = kGameSeconds / wall;
        state.counters["level_reached"] = GameController::instance->currentLevel;
        state.counters["coins"] = static_cast<double>(GameController::instance->coin);
    }
}
BENCHMARK(BM_IdleFastForward)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
