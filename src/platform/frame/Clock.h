#pragma once
#include <chrono>
#include <cstdint>

// The wall clock, behind an interface so tests can move time (offline earnings). Game code
// never reads the system clock itself.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~Clock() = default;
    // Current UTC time.
    virtual TimePoint NowUtc() const = 0;
    // Offset of local time from UTC, in seconds, at the given instant (e.g. +28800 for UTC+8).
    virtual std::int32_t UtcOffsetSeconds(TimePoint at) const = 0;
    TimePoint NowLocal() const {
        TimePoint now = NowUtc();
        return now + std::chrono::seconds(UtcOffsetSeconds(now));
    }

    // The clock of the running app; a SystemClock unless one was installed.
    static Clock& Current();
    static void Install(Clock* clock);  // null: back to the system clock
};
