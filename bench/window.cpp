// Frames of the real main scene in a window (run it under xvfb-run, or on a desktop): the
// process's CPU time per frame, every thread counted (Mesa's OpenGL rasteriser draws on threads
// of its own), while the window is seen and while it is hidden, beside the same play headless.
// Each frame is one engine step of 1/60 s, not paced.
//
//   xvfb-run -a build/default/bench/bench_window                        # the renderer the game picks
//   SDL_RENDER_DRIVER=opengl xvfb-run -a build/default/bench/bench_window  # or the one named
//
// Counters: cpu_ms (per frame), drawn (frames drawn per frame), game_speed (game seconds per
// 1/60 s frame × 60: 1 is full speed), renderer (1 software, 2 OpenGL, 0 other or headless).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <time.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Window.h"
#include "platform/render/WindowModule.h"
#include "platform/audio/AudioModule.h"
#include "platform/object/Engine.h"
#include "platform/frame/Log.h"
#include "platform/frame/Time.h"
#include "platform/render/RendererModule.h"
#include "platform/store/AppPaths.h"
#include "platform/store/PlayerPrefs.h"
#include "scenes/MainGameScene.h"
#include "support/TestHarness.h"

namespace {

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

int RendererKind(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (!r || SDL_GetRendererInfo(r, &info) != 0) return 0;
    if (info.flags & SDL_RENDERER_SOFTWARE) return 1;
    return std::strncmp(info.name, "opengl", 6) == 0 ? 2 : 0;
}

// Arg 0: seen; arg 1: hidden; arg 2: headless (no window at all).
void BM_WindowFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    RegisterMainGameScene();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ib_bench_window_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::unique_ptr<TestHarness> harness;
    std::unique_ptr<Engine> engine;
    Engine* e = nullptr;
    if (state.range(0) == 2) {
        TestHarness::Options o;
        o.scene = kMainGameSceneName;
        o.seed = 1;
        o.dataDir = dir;
        harness = std::make_unique<TestHarness>(std::move(o));
        e = &harness->engine();
    } else {
        AppPaths::SetDataDir(dir);
        PlayerPrefs::SetFilePath(dir / std::string(PlayerPrefs::FileName));
        EngineConfig c;
        c.headless = false;
        c.seed = 1;
        engine = std::make_unique<Engine>(c);
        WindowOptions w;
        w.width = 1280;
        w.height = 720;
        engine->AddModule(std::make_unique<WindowModule>(w));
        engine->AddModule(std::make_unique<RendererModule>());
        engine->AddModule(std::make_unique<AudioModule>());
        if (!engine->Boot(kMainGameSceneName)) {
            state.SkipWithError("the main scene did not boot");
            return;
        }
        e = engine.get();
    }
    auto step = [&] {
        if (harness) {
            harness->RunFrame();
        } else {
            e->Step(1.0 / 60.0);
        }
    };
    for (int i = 0; i < 300; ++i) step();  // five seconds: the art made, the first shots flying
    WindowModule* wm = e->GetModule<WindowModule>();
    RendererModule* rm = e->GetModule<RendererModule>();
    const int kind = harness ? 0 : RendererKind(wm && wm->window() ? wm->window()->Renderer() : nullptr);
    if (state.range(0) == 1 && wm && wm->window()) {
        SDL_HideWindow(wm->window()->Handle());
        for (int i = 0; i < 10; ++i) step();
    }
    const int drawn0 = rm ? rm->framesDrawn() : 0;
    const double time0 = Time::time();
    double cpu = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const double c0 = CpuMs();
        step();
        cpu += CpuMs() - c0;
        ++frames;
    }
    const double n = static_cast<double>(frames);
    state.counters["cpu_ms"] = cpu / n;
    state.counters["drawn"] = static_cast<double>((rm ? rm->framesDrawn() : 0) - drawn0) / n;
    state.counters["game_speed"] = (Time::time() - time0) / n * 60.0;
    state.counters["renderer"] = kind;
    harness.reset();
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_WindowFrame)->Arg(0)->Arg(1)->Arg(2)->ArgName("seen_hidden_headless")->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
