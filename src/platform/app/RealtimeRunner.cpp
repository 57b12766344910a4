#include "platform/app/RealtimeRunner.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/app/BrowserPage.h"
#endif
#include "platform/frame/Time.h"
#include "platform/object/Engine.h"

#ifdef __EMSCRIPTEN__
namespace {
// The browser calls one frame at a time, at the display's rate; the engine's fixed steps are
// the same as anywhere.
struct BrowserLoop {
    Engine* engine = nullptr;
    bool fixedStep = false;
    Uint64 last = 0;
};

void BrowserFrame(void* arg) {
    BrowserLoop& loop = *static_cast<BrowserLoop*>(arg);
    if (loop.engine->hasQuit()) {
        emscripten_cancel_main_loop();
        return;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    double delta = double(now - loop.last) / double(SDL_GetPerformanceFrequency());
    loop.last = now;
    const int fps = Time::targetFrameRate();
    const double target = fps > 0 ? 1.0 / fps : 1.0 / 60.0;
    // The time the tab was away is paid by the pause path, not played as one frame.
    if (BrowserPage::TakeReturned() || loop.engine->paused() || loop.fixedStep) delta = target;
    loop.engine->Step(delta);
    BrowserPage::AfterFrame();
}
}  // namespace

void RealtimeRunner::Run() {
    static BrowserLoop loop;
    loop.engine = &engine_;
    loop.fixedStep = fixedStep_;
    loop.last = SDL_GetPerformanceCounter();
    BrowserPage::Attach(engine_);
    emscripten_set_main_loop_arg(BrowserFrame, &loop, 0, 1);  // does not return
}
#else
void RealtimeRunner::Run() {
    const double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool wasPaused = false;
    while (!engine_.hasQuit()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        double delta = double(now - last) / frequency;
        last = now;
        const int fps = Time::targetFrameRate();
        const double target = fps > 0 ? 1.0 / fps : 0.0;
        if (wasPaused || (fixedStep_ && target > 0.0)) delta = target;  // the pause itself is not game time
        engine_.Step(delta);
        wasPaused = engine_.paused();
        if (wasPaused) {
            SDL_Delay(10);  // modules block on events while paused; this is the fallback
            continue;
        }
        if (target > 0.0) {
            const double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
            if (spent < target) SDL_Delay(Uint32((target - spent) * 1000.0));
        }
    }
}
#endif
