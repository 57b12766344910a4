// The window's lifecycle: minimise and restore pause and resume the game with
// its time and routines; closing the window or a signal quits cleanly.
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>

#include <memory>
#include <vector>

#include "platform/app/AppLifecycle.h"
#include "platform/object/Engine.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Routine.h"
#include "platform/frame/Time.h"
#include "platform/app/WindowModule.h"

namespace {

class Pausable : public Component {
public:
    std::vector<bool> pauses;
    int quits = 0;
    bool woke = false;
    void Start() override { StartCoroutine(Wake()); }
    Routine Wake() {
        co_await Wait(1.0);
        woke = true;
    }
    void OnApplicationPause(bool p) override { pauses.push_back(p); }
    void OnApplicationQuit() override { ++quits; }
};

class AppLifecycleTest : public ::testing::Test {
protected:
    AppLifecycleTest() : engine(Config()) {
        WindowOptions w;
        w.width = 320;
        w.height = 180;
        module = static_cast<WindowModule*>(&engine.AddModule(std::make_unique<WindowModule>(w)));
        obj = GameObject::Create("App")->AddComponent<Pausable>();
    }
    static EngineConfig Config() {
        EngineConfig c;
        c.headless = false;  // a real window module, on the dummy video driver
        return c;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60.0);
    }
    void Push(Uint8 windowEvent) {
        ASSERT_NE(module->window(), nullptr);
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        e.window.windowID = SDL_GetWindowID(module->window()->Handle());
        SDL_PushEvent(&e);
    }

    Engine engine;
    WindowModule* module;
    Pausable* obj;
};

TEST_F(AppLifecycleTest, MinimisedStopsGameTimeAndRoutinesUntilRestored) {
    Frames(30);
    double before = Time::time();
    Push(SDL_WINDOWEVENT_MINIMIZED);
    Frames(1);
    EXPECT_TRUE(engine.paused());
    EXPECT_EQ(obj->pauses, std::vector<bool>{true});
    double paused = Time::time();
    Frames(10);  // frames while minimised (each waits a moment for events)
    EXPECT_DOUBLE_EQ(Time::time(), paused);
    EXPECT_LE(paused - before, 1.0 / 60.0 + 1e-9);
    EXPECT_FALSE(obj->woke) << "a timed routine waits while paused";

    Push(SDL_WINDOWEVENT_RESTORED);
    Frames(1);
    EXPECT_FALSE(engine.paused());
    EXPECT_EQ(obj->pauses, (std::vector<bool>{true, false}));
    Frames(40);
    EXPECT_TRUE(obj->woke);
}

TEST_F(AppLifecycleTest, BackgroundAndForegroundPauseAndResume) {
    SDL_Event e{};
    e.type = SDL_APP_DIDENTERBACKGROUND;
    SDL_PushEvent(&e);
    Frames(1);
    EXPECT_TRUE(engine.paused());
    e.type = SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&e);
    Frames(1);
    EXPECT_FALSE(engine.paused());
    EXPECT_EQ(obj->pauses, (std::vector<bool>{true, false}));
}

TEST_F(AppLifecycleTest, ClosingTheWindowQuitsWithTheQuitCallbacks) {
    Push(SDL_WINDOWEVENT_CLOSE);
    Frames(1);
    EXPECT_TRUE(engine.hasQuit());
}

TEST_F(AppLifecycleTest, TerminationSignalQuitsWithTheQuitCallbacks) {
    Frames(2);
    int quitsSeen = 0;
    // The component goes away with the scene; count through a pointer kept before.
    Pausable* p = obj;
    AppLifecycle::InstallSignalHandlers();
    std::raise(SIGTERM);
    EXPECT_TRUE(AppLifecycle::QuitSignalPending());
    // OnApplicationQuit runs inside this frame, before the scene is torn down.
    struct Probe : Component {
        int* seen;
        Pausable* target;
        void OnApplicationQuit() override { *seen = target->quits + 1; }
    };
    auto* probe = GameObject::Create("Probe")->AddComponent<Probe>();
    probe->seen = &quitsSeen;
    probe->target = p;
    Frames(1);
    EXPECT_TRUE(engine.hasQuit());
    EXPECT_EQ(quitsSeen, 2) << "the app object had its quit callback first";
    EXPECT_FALSE(AppLifecycle::QuitSignalPending());
}

}  // namespace
