#pragma once
#include "platform/frame/Clock.h"

// A clock that moves only when told: tests inject it (test support, header only).
class ManualClock : public Clock {
public:
    explicit ManualClock(TimePoint start = DefaultStart(), std::int32_t utcOffsetSeconds = 0)
        : now_(start), offset_(utcOffsetSeconds) {}

    TimePoint NowUtc() const override { return now_; }
    std::int32_t UtcOffsetSeconds(TimePoint) const override { return offset_; }

    void Set(TimePoint t) { now_ = t; }
    void Advance(double seconds) {
        now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
    }
    void SetUtcOffsetSeconds(std::int32_t s) { offset_ = s; }

    // 2024-01-01 00:00:00 UTC: a fixed, ordinary date for reproducible runs.
    static TimePoint DefaultStart() { return TimePoint(std::chrono::seconds(1704067200)); }

private:
    TimePoint now_;
    std::int32_t offset_;
};
