#include "platform/render/ScreenshotTimer.h"

#include "platform/object/Engine.h"
#include "platform/frame/Log.h"
#include "platform/render/RendererModule.h"
#include "platform/frame/Time.h"

ScreenshotTimer::ScreenshotTimer(std::string path, std::optional<int64_t> frames, std::optional<double> seconds)
    : path_(std::move(path)), frames_(frames), seconds_(seconds) {
    // Neither given: a second of play, so that the scene has settled into its first frames.
    if (!frames_ && !seconds_) frames_ = 60;
}

void ScreenshotTimer::Render(bool) {
    if (taken_) return;
    ++count_;
    // Game time adds up a step at a time: 180 steps of 1/60 s come to a hair under 3, and that is
    // still the frame three seconds end on (a headless run of as many seconds ends on it too).
    constexpr double kRounding = 1e-6;
    bool due = frames_ ? count_ >= *frames_ : Time::time() + kRounding >= *seconds_;
    if (!due) return;
    taken_ = true;
    // Taken from the frame the renderer draws next in this same render pass (the timer is
    // attached before it), so the frame is drawn once; the renderer logs a failure.
    RendererModule* renderer = RendererModule::Current();
    if (!renderer) {
        Log::Error("cannot take the screenshot: no renderer");
        if (engine_) engine_->RequestQuit();
        return;
    }
    renderer->RequestScreenshot(path_, [this](bool written) {
        ok_ = written;
        if (engine_) engine_->RequestQuit();
    });
}
