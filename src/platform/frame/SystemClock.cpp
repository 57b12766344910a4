#include "platform/frame/SystemClock.h"

#include <ctime>

Clock::TimePoint SystemClock::NowUtc() const { return std::chrono::system_clock::now(); }

std::int32_t SystemClock::UtcOffsetSeconds(TimePoint at) const {
    std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    return std::int32_t(local.tm_gmtoff);
}
