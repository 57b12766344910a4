#include "platform/frame/Clock.h"

#include "platform/frame/SystemClock.h"

namespace {
Clock* g_installed = nullptr;
}

Clock& Clock::Current() {
    static SystemClock system;
    return g_installed ? *g_installed : system;
}

void Clock::Install(Clock* clock) { g_installed = clock; }
