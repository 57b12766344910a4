// The heaviest scene the items make: the game's heaviest scene (bench/support/HeaviestScene.h)
// with all seven items on automatic use, each recharging in 2 s so that the seven attacks are
// always in the air together (missiles, splits, bombs, napalm with its fires and burning
// patches, the rocket salvo, the heavy shell and the beam).
//  - BM_AllItemsGameStep: the game step headless: mean and 99th-percentile frame time, heap
//    allocations per steady frame;
//  - BM_AllItemsRenderedFrame: the same scene drawn by SDL's software renderer at 1280 x 720
//    (step and draw).
//
// Measured on the shared 15-core build machine (under load from other builds, load average 14):
//   game step, mean              72 us   (0.43 % of a 16.67 ms frame)
//   game step, 99th percentile   120-130 us (0.75 %)
//   heap allocations per frame   0.41 before the sound history kept its clip paths inline, 0.02
//                                after (tween sequences made on fresh slots, the periodic save)
//   software frame, 1280 x 720   12 ms (step and draw)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "flow/GameController.h"
#include "items/ButtonItem.h"
#include "items/CanvasItem.h"
#include "platform/render/RendererModule.h"
#include "platform/frame/Screen.h"

#include "AllocationCounter.h"
#include "HeaviestScene.h"

namespace {

constexpr float kItemRecharge = 2.0f;

// The heaviest scene with every item unlocked (its level, 995, unlocks them all), recharging
// quickly and used automatically, run until the item pools have grown to their peak.
std::unique_ptr<TestHarness> Prepare(benchmark::State& state) {
    const char* error = nullptr;
    auto h = MakeHeaviestScene(nullptr, &error);
    if (!h) {
        state.SkipWithError(error);
        return nullptr;
    }
    GameController* gc = GameController::instance;
    CanvasItem::instance->CheckUnlockItem(gc->currentLevel);
    for (ButtonItem* b : CanvasItem::instance->listBtnItem) b->reloadTime = kItemRecharge;
    gc->TurnOnAutoUseItem();
    h->RunSeconds(20.0);
    return h;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

void BM_AllItemsGameStep(benchmark::State& state) {
    auto h = Prepare(state);
    if (!h) return;

    std::vector<double> times;
    times.reserve(1 << 20);
    const long long before = AllocationCount();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        h->RunFrame();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    const long long allocs = AllocationCount() - before;
    const double frames = static_cast<double>(times.size());
    double sum = 0.0;
    for (double t : times) sum += t;
    state.counters["mean_us"] = sum / frames;
    state.counters["p99_us"] = Percentile(times, 0.99);
    state.counters["worst_us"] = Percentile(times, 1.0);
    state.counters["allocs/frame"] = static_cast<double>(allocs) / frames;
    state.counters["budget_mean_%"] = sum / frames / 16667.0 * 100.0;
    state.counters["budget_p99_%"] = Percentile(times, 0.99) / 16667.0 * 100.0;
    EndHeaviestScene();
}
BENCHMARK(BM_AllItemsGameStep)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

void BM_AllItemsRenderedFrame(benchmark::State& state) {
    Screen::SetSize(1280, 720);
    auto h = Prepare(state);
    if (!h) return;
    RendererModule* r = RendererModule::Current();
    for (int i = 0; i < 60; ++i) {  // every texture and glyph made once
        h->RunFrame();
        r->DrawFrame();
    }
    const long long before = AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        h->RunFrame();
        r->DrawFrame();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(std::max<std::int64_t>(frames, 1));
    EndHeaviestScene();
}
BENCHMARK(BM_AllItemsRenderedFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
