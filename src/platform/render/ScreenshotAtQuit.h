#pragma once

#include <string>

#include "platform/object/EngineModule.h"

// For `--screenshot FILE` with a script that quits: when a quit arrives (from the modules
// polled before this one, such as the script player), the scene is drawn as the last frame left
// it and written to FILE, before the quit takes the scene away. Attach it after the module that
// quits.
class ScreenshotAtQuit : public EngineModule {
public:
    explicit ScreenshotAtQuit(std::string path) : path_(std::move(path)) {}

    void PollEvents(PlatformEvents& events) override;

    bool taken() const { return taken_; }
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    std::string path_;
    bool taken_ = false;
    bool ok_ = false;
    std::string error_;
};
