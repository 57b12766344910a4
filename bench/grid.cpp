// The grid's share of a frame: building the largest shipped map (48 blocks, 7 × 8) into its
// pools, and frames of the physics-stacked grid with every block live and the target queries the
// guns run, with the heap allocations counted per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "grid/DynamicGrid.h"
#include "grid/Enemy.h"
#include "grid/MapData.h"
#include "grid/ParticleNormalBlockDestroyPooler.h"
#include "platform/store/AppPaths.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/object/GameObject.h"
#include "support/LogCapture.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestHarness.h"
#include "platform/object/World.h"
#include "scenes/GridContent.h"
#include "scenes/MainGameRefs.h"
#include "scenes/UpgradeContent.h"

#include "AllocationCounter.h"

namespace {

// The largest shipped map by number of blocks.
MapRows LargestMap(std::string* name) {
    MapRows best;
    std::size_t bestCells = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(AppPaths::AssetsDir() / "MapData")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        MapRows rows;
        std::string error;
        if (!MapData::Parse(text.str(), rows, error)) continue;
        std::size_t cells = 0;
        for (const auto& r : rows)
            for (int32_t c : r) cells += c != 0 ? 1 : 0;
        if (cells > bestCells) {
            bestCells = cells;
            best = rows;
            *name = entry.path().filename().string();
        }
    }
    return best;
}

// The grid content of the main scene on a bare engine, with a static ground under the grid.
struct GridBench {
    TestHarness h;
    LogCapture quiet{true};
    DynamicGrid* grid = nullptr;
    MapRows map;
    std::string mapName;

    GridBench() {
        static const bool registered = (RegisterGridTemplates(), RegisterUpgradeTemplates(), true);
        (void)registered;
        World& w = h.world();
        w.BeginBuild();
        MainGameRefs refs;
        GameObject* ground = GameObject::Create("Ground");
        ground->SetTag("Ground");
        ground->transform().SetPosition(
            glm::vec3(MainGameLayout::kGridStart.x, MainGameLayout::kGroundTopY - 2.0f, 0.0f));
        ground->AddComponent<BoxCollider2D>()->SetSize(glm::vec2(96.0f, 4.0f));
        BuildGridContent(refs);
        w.EndBuild();
        grid = refs.dynamicGrid;
        map = LargestMap(&mapName);
    }

    void Build() {
        grid->enemies.clear();
        grid->SizeToMap(map);
        grid->InitCells(map, true);
    }

    // Clears the grid and switches off the effects it left, so the pools stay the same size.
    void Clear() {
        grid->ClearAllEnemy();
        if (ParticleNormalBlockDestroyPooler* fx = ParticleNormalBlockDestroyPooler::instance)
            for (GameObject* o : fx->pooledObjects) o->SetActive(false);
    }
};

void BM_BuildLargestMap(benchmark::State& state) {
    GridBench b;
    b.Build();  // first build grows nothing: the pools hold the largest map
    b.Clear();
    for (auto _ : state) {
        b.Build();
        state.PauseTiming();
        b.Clear();
        state.ResumeTiming();
    }
    state.SetLabel(b.mapName + ", " + std::to_string(b.grid->numOfEnemy + b.grid->numOfStaticEnemy) + " blocks");
}
BENCHMARK(BM_BuildLargestMap)->Unit(benchmark::kMicrosecond);

// One frame (fixed steps, updates, routines, tweens) of the settled grid, plus the queries the
// automatic gun and an item button run in it. Argument 1 keeps every body awake (the worst case:
// the whole grid restacking after hits low in it); 0 lets settled stacks sleep as they do in play.
void BM_GridFrame(benchmark::State& state) {
    GridBench b;
    b.Build();
    b.h.RunSeconds(2.0);  // settle the stacks
    const bool awake = state.range(0) != 0;
    long long allocations = 0;
    int64_t frames = 0;
    int found = 0;
    for (auto _ : state) {
        const long long before = AllocationCount();
        if (awake)
            for (Enemy* e : b.grid->enemies)
                if (Rigidbody2D* rb = e->Rigid()) rb->WakeUp();
        b.h.RunFrame();
        found += b.grid->FindEnemy() != nullptr;
        found += b.grid->FindEnemyX() != nullptr;
        allocations += AllocationCount() - before;
        ++frames;
    }
    benchmark::DoNotOptimize(found);
    state.counters["allocs/frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["blocks"] = static_cast<double>(b.grid->enemies.size());
}
BENCHMARK(BM_GridFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The target queries alone over the largest map.
void BM_TargetQueries(benchmark::State& state) {
    GridBench b;
    b.Build();
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = AllocationCount();
        benchmark::DoNotOptimize(b.grid->GetLowestEnemy());
        benchmark::DoNotOptimize(b.grid->FindEnemyX());
        allocations += AllocationCount() - before;
    }
    state.counters["allocs/query"] =
        state.iterations() ? static_cast<double>(allocations) / static_cast<double>(2 * state.iterations()) : 0.0;
}
BENCHMARK(BM_TargetQueries)->Unit(benchmark::kNanosecond);

}  // namespace
