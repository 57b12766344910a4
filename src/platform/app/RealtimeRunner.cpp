#include "platform/app/RealtimeRunner.h"

#include <SDL.h>

#include "platform/object/Engine.h"
#include "platform/frame/Time.h"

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
