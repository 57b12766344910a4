#pragma once

#include <memory>

#include "platform/object/EngineModule.h"
#include "platform/frame/InputTracker.h"
#include "platform/render/Window.h"

// The window and the platform's events for the frame loop: quit (window
// closed, SIGINT, SIGTERM, the app terminating), pause and resume (sent to the
// background and back, as a phone or a suspending system says), unseen and
// seen again (minimised or hidden and restored: the engine plays on without
// drawing), resizes, and the touch list built from the mouse and from touch
// events.
//
// Headless there is no window until something needs to draw (a screenshot);
// then a hidden one on SDL's dummy driver. Headless touches come from the
// test harness, so this module leaves the touch list alone there.
class WindowModule : public EngineModule {
public:
    explicit WindowModule(WindowOptions options = {});
    ~WindowModule() override;

    static WindowModule* Find();

    void OnAttach(Engine& engine) override;
    void PollEvents(PlatformEvents& events) override;

    // A new screen size in pixels: the window is resized when there is one (headless: the hidden
    // one screenshots draw into), and the screen reports the size from the next frame on, as
    // after a player's resize.
    void SetScreenSize(int width, int height);

    // The window, opening it (hidden, headless) when there is none yet; null if that fails.
    Window* EnsureWindow();
    Window* window() const { return window_.get(); }
    const WindowOptions& options() const { return options_; }
    InputTracker& input() { return input_; }
    bool unseen() const { return unseen_; }

private:
    void Handle(const SDL_Event& e, PlatformEvents& events);

    WindowOptions options_;
    // Freed with the module, after every module's OnShutdown, so whatever drew into the window
    // (the renderer module) has released its textures while the SDL renderer still existed.
    std::unique_ptr<Window> window_;
    Engine* engine_ = nullptr;
    InputTracker input_;
    bool unseen_ = false;
    bool background_ = false;
    bool failed_ = false;
};
