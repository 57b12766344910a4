#include "platform/render/WindowModule.h"

#include <SDL.h>

#include "platform/frame/AppLifecycle.h"
#include "platform/object/Engine.h"
#include "platform/frame/Log.h"
#include "platform/frame/Screen.h"

WindowModule::WindowModule(WindowOptions options) : options_(std::move(options)) {
    Screen::SetSize(options_.width, options_.height);
}

WindowModule::~WindowModule() = default;

WindowModule* WindowModule::Find() {
    Engine* e = Engine::Current();
    return e ? e->GetModule<WindowModule>() : nullptr;
}

void WindowModule::OnAttach(Engine& engine) {
    engine_ = &engine;
    options_.headless = engine.headless();
    Screen::SetSize(options_.width, options_.height);
    if (!options_.headless) EnsureWindow();
}

void WindowModule::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    options_.width = width;
    options_.height = height;
    if (window_) {
        window_->Resize(width, height);
        Screen::SetSize(window_->Width(), window_->Height());
    } else {
        Screen::SetSize(width, height);
    }
}

Window* WindowModule::EnsureWindow() {
    if (window_ || failed_) return window_.get();
    std::string error;
    window_ = Window::Create(options_, &error);
    if (!window_) {
        failed_ = true;
        Log::Error("cannot open the screen: ", error);
        return nullptr;
    }
    Screen::SetSize(window_->Width(), window_->Height());
    return window_.get();
}

void WindowModule::Handle(const SDL_Event& e, PlatformEvents& events) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: events.quit = true; return;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            if (!background_) {
                background_ = true;
                events.pause = true;
                input_.CancelAll();
            }
            return;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            if (background_) {
                background_ = false;
                events.resume = true;
            }
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: events.quit = true; return;
                // Minimised or hidden on a desktop, the game plays on without drawing; only the
                // system suspending the app (the background events above) pauses it.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (!unseen_) {
                        unseen_ = true;
                        if (engine_) engine_->SetUnseen(true);
                        input_.CancelAll();
                    }
                    return;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                    if (unseen_) {
                        unseen_ = false;
                        if (engine_) engine_->SetUnseen(false);
                    }
                    return;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    if (window_ && window_->HandleEvent(e)) Screen::SetSize(window_->Width(), window_->Height());
                    return;
                default: break;
            }
            break;
        default: break;
    }
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_->Handle(), &ww, &wh);
        float scale = ww > 0 ? static_cast<float>(window_->Width()) / ww : 1.0f;
        input_.Handle(e, window_->Width(), window_->Height(), scale);
    }
}

void WindowModule::PollEvents(PlatformEvents& events) {
    if (AppLifecycle::TakeQuitSignal()) events.quit = true;
    if (options_.headless) return;
    if (!window_) return;
    SDL_Event e;
    if (engine_ && engine_->paused() && !events.quit) {
        // Paused: nothing moves, so sleep until the system says something.
        if (SDL_WaitEventTimeout(&e, 100)) Handle(e, events);
    }
    while (SDL_PollEvent(&e)) Handle(e, events);
    if (engine_) {
        FrameTouches& touches = engine_->touches();
        touches.Clear();
        input_.BuildFrame(touches);
        input_.BuildKeys(engine_->keys());
    }
}
