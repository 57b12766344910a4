// Drawn frames of the real main scene on SDL's software renderer (the hidden window of the
// dummy driver: the same rasteriser a machine without a GPU draws the window with):
//  - BM_DrawnHeaviestFrame/1280x720 and /1920x1080: the heaviest scene (bench/support/
//    HeaviestScene.h), each frame stepped and drawn: time per frame (mean; worst and the draw
//    alone as counters), the draw in units of one full-screen alpha blend on the same renderer
//    measured just before (`blends`), the share of the screen drawn again (`redrawn`) and heap
//    allocations per drawn frame;
//  - BM_BonusLevelFrameAllocations: heap allocations per frame while a bonus level plays;
//  - BM_CoinFlyAllocations: heap allocations per flying coin, from its start to its end;
//  - BM_NewLandscapeFrame: the frame that first shows each of the two other landscapes (its
//    five pictures rasterised at screen size), stepped and drawn at 1280 x 720: the longer one.
// The budget of a frame at 60 Hz is 16.67 ms; numbers before and after are in
// docs/ARCHITECTURE.md (Performance).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "flow/GameController.h"
#include "platform/frame/Log.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/RendererModule.h"
#include "support/TestHarness.h"
#include "platform/render/Window.h"
#include "platform/render/WindowModule.h"
#include "scenes/MainGameScene.h"
#include "ui/CanvasTop.h"
#include "weapons/Gun.h"

#include "AllocationCounter.h"
#include "HeaviestScene.h"

namespace {

using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point t0, Clock::time_point t1) {
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

template <int W, int H>
std::vector<std::unique_ptr<EngineModule>> Screen() {
    WindowOptions w;
    w.width = W;
    w.height = H;
    std::vector<std::unique_ptr<EngineModule>> modules;
    modules.push_back(std::make_unique<WindowModule>(w));
    modules.push_back(std::make_unique<RendererModule>());
    return modules;
}

// One full-screen alpha blend on the screen's renderer: a screen-sized picture of varied colour
// and alpha copied over the screen (the best of nine rounds of twenty), in milliseconds.
double FullScreenBlend(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return 0.0;
    std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < px.size(); ++i) {
        px[i] = ((static_cast<uint32_t>(i) * 2654435761u) & 0xffffffu) | (static_cast<uint32_t>(i % 255) << 24);
    }
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    double best = 1e9;
    for (int round = 0; round < 9; ++round) {
        const auto t0 = Clock::now();
        for (int i = 0; i < 20; ++i) SDL_RenderCopy(renderer, t, nullptr, nullptr);
        SDL_RenderFlush(renderer);
        best = std::min(best, Millis(t0, Clock::now()) / 20.0);
    }
    SDL_DestroyTexture(t);
    return best;
}

void DrawnHeaviestFrame(benchmark::State& state, ModuleFactory screen) {
    const char* error = nullptr;
    auto h = MakeHeaviestScene(screen, &error);
    if (!h) {
        state.SkipWithError(error);
        return;
    }
    RendererModule* r = RendererModule::Find();
    for (int i = 0; i < 60; ++i) {  // every picture of the scene at its size, once
        h->RunFrame();
        r->DrawFrame();
    }
    const double blend = FullScreenBlend(r->draw()->Sdl());
    const long long before = AllocationCount();
    std::int64_t frames = 0;
    double worst = 0.0, draw = 0.0, redrawn = 0.0, full = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        h->RunFrame();
        const auto t1 = Clock::now();
        r->DrawFrame();
        const auto t2 = Clock::now();
        worst = std::max(worst, Millis(t0, t2));
        draw += Millis(t1, t2);
        redrawn += r->draw()->LastRedrawn();
        if (r->draw()->LastPlaces() == 0) full += 1.0;
        ++frames;
    }
    const double n = static_cast<double>(frames);
    state.counters["allocs/frame"] = static_cast<double>(AllocationCount() - before) / n;
    state.counters["worst_ms"] = worst;
    state.counters["draw_ms"] = draw / n;
    state.counters["blend_ms"] = blend;
    state.counters["blends"] = blend > 0.0 ? draw / n / blend : 0.0;
    state.counters["commands"] = r->draw()->Queued();
    state.counters["redrawn"] = redrawn / n;
    state.counters["full_frames"] = full / n;
    EndHeaviestScene();
}
BENCHMARK_CAPTURE(DrawnHeaviestFrame, 1280x720, &Screen<1280, 720>)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(DrawnHeaviestFrame, 1920x1080, &Screen<1920, 1080>)->Unit(benchmark::kMillisecond)->MinTime(3.0);

std::unique_ptr<TestHarness> MainScene() {
    Log::SetQuiet(true);
    RegisterMainGameScene();
    TestHarness::Options o;
    o.scene = kMainGameSceneName;
    o.seed = 1;
    return std::make_unique<TestHarness>(std::move(o));
}

void BM_BonusLevelFrameAllocations(benchmark::State& state) {
    auto h = MainScene();
    h->RunSeconds(3.0);
    GameController* gc = GameController::instance;
    for (auto _ : state) {
        // A bonus level as play reaches it: level 5 is cleared, the grid moves on to the bonus
        // grid, the tank drives up and the clock starts; shells break its blocks for coins.
        gc->currentLevel = 5;
        gc->GoToNextLevel();
        for (int i = 0; i < 1200 && !gc->isPlayingBonus; ++i) h->RunFrame();
        if (!gc->isPlayingBonus) {
            state.SkipWithError("the bonus level did not start");
            return;
        }
        h->RunSeconds(2.0);  // pools and caches grown
        const long long before = AllocationCount();
        constexpr int kFrames = 480;  // eight seconds of the fifteen
        h->RunFrames(kFrames);
        state.counters["allocs/frame"] = static_cast<double>(AllocationCount() - before) / kFrames;
        state.counters["still_bonus"] = gc->isPlayingBonus ? 1 : 0;
    }
}
BENCHMARK(BM_BonusLevelFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CoinFlyAllocations(benchmark::State& state) {
    auto h = MainScene();
    GameController* gc = GameController::instance;
    h->RunSeconds(2.0);
    Gun::instance->SetEnabled(false);  // a quiet scene: no shot, no block hit, only the coins
    h->RunSeconds(2.0);
    const glm::vec3 from(0.0f, 2.0f, 0.0f);
    auto fly = [&](int coins) {
        for (int i = 0; i < coins; ++i) gc->AnimateCoinFly(from, CanvasTop::instance->GetTextCoinPos(), 1000 + i);
    };
    // Ten coins at a time, counted from the start of their flight to well after its end, less
    // what the same frames allocate without them; three rounds first grow the label pool and
    // the tween slots to their size.
    constexpr int kCoins = 10;
    for (int round = 0; round < 3; ++round) {
        fly(kCoins);
        h->RunSeconds(1.5);
    }
    for (auto _ : state) {
        long long quiet = AllocationCount();
        h->RunSeconds(1.5);
        quiet = AllocationCount() - quiet;
        const long long before = AllocationCount();
        fly(kCoins);
        h->RunSeconds(1.5);
        const long long flown = AllocationCount() - before;
        state.counters["allocs/coin"] = static_cast<double>(flown - quiet) / kCoins;
    }
}
BENCHMARK(BM_CoinFlyAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_NewLandscapeFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    RegisterMainGameScene();
    TestHarness::Options o;
    o.scene = kMainGameSceneName;
    o.seed = 1;
    o.modules = &Screen<1280, 720>;
    TestHarness h(std::move(o));
    RendererModule* r = RendererModule::Find();
    for (int i = 0; i < 60; ++i) {
        h.RunFrame();
        r->DrawFrame();
    }
    GameController* gc = GameController::instance;
    // In a window the backdrop asks for the other landscapes at its start; a headless harness
    // draws nothing then, so the same landscape is put on again once frames are drawn, and the
    // game plays on for a while (minutes pass between two background changes).
    gc->SetBackground(gc->currentBg);
    for (int i = 0; i < 120; ++i) {
        h.RunFrame();
        r->DrawFrame();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (auto _ : state) {
        double worst = 0.0;
        for (int k = 1; k <= 2; ++k) {
            gc->SetBackground((gc->currentBg + k) % 3);
            const auto t0 = Clock::now();
            h.RunFrame();
            r->DrawFrame();
            worst = std::max(worst, Millis(t0, Clock::now()));
            for (int i = 0; i < 10; ++i) {
                h.RunFrame();
                r->DrawFrame();
            }
        }
        state.counters["worst_ms"] = worst;
    }
}
BENCHMARK(BM_NewLandscapeFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
