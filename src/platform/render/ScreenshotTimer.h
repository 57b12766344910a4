#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/object/EngineModule.h"

class Engine;

// For `--screenshot FILE` in a window: once the given number of frames (or
// seconds of game time) has been drawn, writes the screen to FILE and asks
// the engine to quit, as closing the window would. Attach it before the
// renderer module: the frame it is due in is the one written.
class ScreenshotTimer : public EngineModule {
public:
    ScreenshotTimer(std::string path, std::optional<int64_t> frames, std::optional<double> seconds);

    void OnAttach(Engine& engine) override { engine_ = &engine; }
    void Render(bool headless) override;

    bool taken() const { return taken_; }
    bool ok() const { return ok_; }

private:
    std::string path_;
    std::optional<int64_t> frames_;
    std::optional<double> seconds_;
    Engine* engine_ = nullptr;
    int64_t count_ = 0;
    bool taken_ = false;
    bool ok_ = false;
};
