#include "platform/frame/SystemClock.h"

#include <ctime>

Clock::TimePoint SystemClock::NowUtc() const { return std::chrono::system_clock::now(); }

std::int32_t SystemClock::UtcOffsetSeconds(TimePoint at) const {
    std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    return std::int32_t(local.tm_gmtoff);
}

// The clock of the running app lives here, beside its default, so the interface (Clock.h)
// knows nothing of the system clock.
namespace {
Clock* g_installed = nullptr;
}

Clock& Clock::Current() {
    static SystemClock system;
    return g_installed ? *g_installed : system;
}

void Clock::Install(Clock* clock) { g_installed = clock; }
