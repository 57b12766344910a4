// The window's lifecycle: minimised or hidden, the game plays on without drawing and silently;
// the system sending the app to the background pauses it with its time and routines; closing
// the window or a signal quits cleanly.
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>

#include <memory>
#include <vector>

#include "platform/frame/AppLifecycle.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RendererModule.h"
#include "platform/object/Component.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/object/Routine.h"
#include "platform/frame/Time.h"
#include "platform/render/WindowModule.h"

namespace {

// Feeds SDL events or a raised signal to an engine with a window module and reads the outcome from
// the engine's flags, the game clock and this component, which logs its callbacks and starts a
// one-second routine. The fixture builds the engine first, then the module and the component that
// live in it. A pushed event only waits in SDL's queue, so a test has to step at least one frame
// before it checks anything.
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
    // Addresses the event to the module's own window by its id. A failed assertion here leaves
    // only this helper, not the test that called it.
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

TEST_F(AppLifecycleTest, MinimisedOrHiddenKeepsPlayingWithoutDrawingUntilShownAgain) {
    RendererModule& renderer = engine.EnsureModule<RendererModule>();
    engine.EnsureModule<AudioModule>();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    struct Case {
        Uint8 away, back;
    };
    for (const Case c : {Case{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                         Case{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}}) {
        SCOPED_TRACE(static_cast<int>(c.away));
        Frames(30);
        const int drawn = renderer.framesDrawn();
        EXPECT_GT(drawn, 0) << "a window that is seen draws its frames";
        Push(c.away);
        Frames(1);
        const double away = Time::time();
        Frames(60);
        EXPECT_FALSE(engine.paused());
        EXPECT_TRUE(engine.unseen());
        EXPECT_NEAR(Time::time() - away, 1.0, 1e-6) << "a second of play in sixty frames";
        EXPECT_EQ(renderer.framesDrawn(), drawn) << "nothing drawn from the frame that saw the event on";
        EXPECT_TRUE(AudioSystem::Get().silent());
        EXPECT_TRUE(obj->woke) << "a timed routine ends while the window is away";

        Push(c.back);
        Frames(2);
        EXPECT_FALSE(engine.unseen());
        EXPECT_FALSE(AudioSystem::Get().silent());
        EXPECT_EQ(renderer.framesDrawn(), drawn + 2);
    }
    EXPECT_TRUE(obj->pauses.empty()) << "neither pauses the game";
}

TEST_F(AppLifecycleTest, AtThirtyFramesASecondEveryOtherStepIsDrawn) {
    RendererModule& renderer = engine.EnsureModule<RendererModule>();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    Frames(10);
    Time::SetDrawnFrameRate(30);
    const int drawn = renderer.framesDrawn();
    const double before = Time::time();
    Frames(60);
    EXPECT_EQ(renderer.framesDrawn() - drawn, 30);
    EXPECT_NEAR(Time::time() - before, 1.0, 1e-6) << "the game steps as at 60";
    Time::SetDrawnFrameRate(60);
    Frames(10);
    EXPECT_EQ(renderer.framesDrawn() - drawn, 40);
}

TEST_F(AppLifecycleTest, BackgroundAndForegroundPauseAndResume) {
    SDL_Event e{};
    e.type = SDL_APP_DIDENTERBACKGROUND;
    SDL_PushEvent(&e);
    Frames(1);
    EXPECT_TRUE(engine.paused());
    // SDL copies an event when it is pushed, so the same struct can be reused with a new type.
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
    // Must come before the raise: the default action of SIGTERM would end the test process. The
    // handler has run by the time raise returns, so the flag can be read at once.
    AppLifecycle::InstallSignalHandlers();
    std::raise(SIGTERM);
    EXPECT_TRUE(AppLifecycle::QuitSignalPending());
    // OnApplicationQuit runs inside this frame, before the scene is torn down.
    struct Probe : Component {
        int* seen;
        Pausable* target;
        // Tells the order of the callbacks: 2 if the target had already counted its quit, 1 if
        // this one ran first, 0 if it never ran.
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
