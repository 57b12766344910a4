#include "platform/app/HeadlessRunner.h"

#include <cmath>

#include "platform/object/Engine.h"

std::int64_t HeadlessRunner::FramesFor(double seconds) {
    if (!(seconds > 0.0)) return 0;
    return std::int64_t(std::llround(seconds / kFrameTime));
}

std::int64_t HeadlessRunner::RunFrames(std::int64_t frames) {
    std::int64_t ran = 0;
    for (; ran < frames && !engine_.hasQuit(); ++ran) engine_.Step(kFrameTime);
    framesRun_ += ran;
    return ran;
}

std::int64_t HeadlessRunner::RunSeconds(double seconds) { return RunFrames(FramesFor(seconds)); }
