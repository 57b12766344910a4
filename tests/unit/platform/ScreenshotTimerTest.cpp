// `--screenshot` in a window: the frame written is the one due by frames drawn or by seconds of
// game time, the same frame a headless run of as many seconds ends on.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/object/Engine.h"
#include "platform/render/RendererModule.h"
#include "platform/render/ScreenshotTimer.h"
#include "platform/render/WindowModule.h"

namespace fs = std::filesystem;

namespace {

// A window engine on the dummy video driver, stepped by exactly 1/60 s a frame (as scripted
// play steps a window): the frame (counted from 1) in which the shot is written.
long FrameOfShot(std::optional<int64_t> frames, std::optional<double> seconds) {
    EngineConfig c;
    c.headless = false;
    Engine engine(c);
    WindowOptions w;
    w.width = 160;
    w.height = 90;
    engine.AddModule(std::make_unique<WindowModule>(w));
    const fs::path path = fs::temp_directory_path() / "ib-screenshot-timer.png";
    fs::remove(path);
    auto* timer = static_cast<ScreenshotTimer*>(
        &engine.AddModule(std::make_unique<ScreenshotTimer>(path.string(), frames, seconds)));
    engine.AddModule(std::make_unique<RendererModule>());
    for (long frame = 1; frame <= 2000; ++frame) {
        engine.Step(1.0 / 60.0);
        if (timer->taken()) {
            EXPECT_TRUE(timer->ok());
            EXPECT_TRUE(fs::exists(path));
            fs::remove(path);
            return frame;
        }
    }
    return -1;
}

TEST(ScreenshotTimerTest, TheShotIsOfTheFrameItIsDueIn) {
    EXPECT_EQ(FrameOfShot(1, std::nullopt), 1);
    EXPECT_EQ(FrameOfShot(90, std::nullopt), 90);
    // Seconds of game time: 180 steps of 1/60 s add up to a hair under 3 in floating point, and
    // are still the frame three seconds end on (as for a headless run of --seconds 3).
    for (double seconds : {0.5, 1.0, 3.0, 10.0, 13.0, 24.0}) {
        EXPECT_EQ(FrameOfShot(std::nullopt, seconds), std::lround(seconds * 60.0)) << seconds << " s";
    }
}

}  // namespace
