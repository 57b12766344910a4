#pragma once
#include "platform/frame/Clock.h"

// The real clock and the machine's time zone.
class SystemClock : public Clock {
public:
    TimePoint NowUtc() const override;
    std::int32_t UtcOffsetSeconds(TimePoint at) const override;
};
