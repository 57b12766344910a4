#pragma once
#include <cstdint>

class Engine;

// Drives an engine without a window: every frame lasts exactly 1/60 s of virtual time, so a
// run is as fast as the machine and the same on every machine.
class HeadlessRunner {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    explicit HeadlessRunner(Engine& engine) : engine_(engine) {}

    // Run frames until the count is reached or the engine quits. Returns frames run.
    std::int64_t RunFrames(std::int64_t frames);
    // As many frames as fit in the seconds of virtual time (rounded to the nearest frame).
    std::int64_t RunSeconds(double seconds);
    static std::int64_t FramesFor(double seconds);

    std::int64_t framesRun() const { return framesRun_; }

private:
    Engine& engine_;
    std::int64_t framesRun_ = 0;
};
