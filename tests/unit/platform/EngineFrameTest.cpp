// The order of one frame, time keeping, fixed steps, pause and quit.
#include "EngineTestSupport.h"
#include "platform/object/EngineModule.h"
#include "platform/frame/Time.h"
#include "platform/tween/Tweens.h"

namespace {

// Journals each hook, plus a coroutine and a tween started in Start, so one frame's journal shows
// where each kind of callback falls.
class Probe : public Component {
public:
    Journal* j;
    explicit Probe(Journal* jj) : j(jj) {}
    void Start() override {
        j->push_back("Start");
        StartCoroutine(Loop());
        // A length of 10 outlasts the few frames the test runs, so the tween still reports in the
        // frame under test.
        Tweens::Float(0, 1, 10, [this](float) { j->push_back("Tween"); });
    }
    void FixedUpdate() override { j->push_back("FixedUpdate"); }
    void Update() override { j->push_back("Update"); }
    void LateUpdate() override { j->push_back("LateUpdate"); }
    // Writes two entries per pass: one when the next frame resumes it, one after that frame has
    // rendered. The first wait comes before any entry, so Start's own frame gets none.
    Routine Loop() {
        while (true) {
            co_await NextFrame();
            j->push_back("Routine");
            co_await EndOfFrame();
            j->push_back("EndOfFrame");
        }
    }
};

class ModuleProbe : public EngineModule {
public:
    Journal* j;
    explicit ModuleProbe(Journal* jj) : j(jj) {}
    // Filled by a test between frames and handed to the engine at the next poll.
    PlatformEvents next;
    void PollEvents(PlatformEvents& e) override {
        j->push_back("Events");
        e = next;
        // Clearing after the hand-over delivers an event once; otherwise a pause or quit would be
        // reported again every frame.
        next = {};
    }
    void AfterFixedUpdate(float) override { j->push_back("Physics"); }
    void Render(bool headless) override { j->push_back(headless ? "Render(headless)" : "Render"); }
};

TEST_F(EngineTest, OneFrameRunsItsStepsInOrder) {
    engine().AddModule(std::make_unique<ModuleProbe>(&journal_));
    GameObject::Create("p")->AddComponent<Probe>(&journal_);
    Frames(2);  // Start in frame 1; the routine and the tween join from frame 2
    Take();
    // The two earlier frames left 2/60 - 0.02 = 0.0133 s over; adding 0.021 gives 0.0343 s, enough
    // for one 0.02 s step but not two.
    engine().Step(0.021);  // one fixed step
    EXPECT_EQ(Take(), (Journal{"Events", "FixedUpdate", "Physics", "Update", "Routine", "Tween", "LateUpdate",
                               "Render(headless)", "EndOfFrame"}));
}

TEST_F(EngineTest, FixedStepsFollowScaledTimeAndAreCappedPerFrame) {
    struct Counter : Component {
        int n = 0;
        float dt = 0;
        void FixedUpdate() override {
            ++n;
            // Read inside the hook, where deltaTime gives the fixed step; after a frame it gives
            // that frame's delta, as the stall below shows.
            dt = Time::deltaTime();
        }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    Frames(1);  // Start
    c->n = 0;
    // The first frame left 0.0167 s without a step, so the total is 1.0167 s: 50 whole steps,
    // clear of a rounding edge at exactly 1 s.
    Frames(60);
    EXPECT_EQ(c->n, 50);  // one second of 0.02 s steps
    EXPECT_FLOAT_EQ(c->dt, 0.02f);
    c->n = 0;
    engine().Step(5.0);  // a stall: clamped to 1/3 s, and no more than 8 steps
    EXPECT_EQ(c->n, 8);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    c->n = 0;
    Time::SetTimeScale(2.0f);
    Frames(30);
    // 30 frames at double speed are one second of game time, 50 steps. The stall had about 17
    // steps due and ran 8; had the rest been carried over, the count here would be higher.
    EXPECT_EQ(c->n, 50);
}

TEST_F(EngineTest, TimeKeepsScaledUnscaledAndRealClocks) {
    Time::SetTimeScale(0.5f);
    Frames(60);
    EXPECT_NEAR(Time::time(), 0.5, 1e-9);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-9);
    // The real-time clock advances with the steps too, not with the wall clock, or it could not
    // match this closely.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f / 60.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(Time::frameCount(), 60);
}

TEST_F(EngineTest, PauseStopsGameTimeAndTellsTheComponents) {
    auto* r = GameObject::Create("r")->AddComponent<Recorder>(journal_, "r")->QuietFrames();
    (void)r;
    // The engine takes ownership, so the test keeps a reference to feed events through; the cast
    // is valid because the module was built as this type in the same call.
    auto& mod = static_cast<ModuleProbe&>(engine().AddModule(std::make_unique<ModuleProbe>(&journal_)));
    Frames(1);
    Take();
    mod.next.pause = true;
    Frames(1);
    const double t = Time::time();
    Frames(10);
    EXPECT_EQ(Time::time(), t);
    mod.next.resume = true;
    Frames(1);
    Journal j = Take();
    // 1 pausing frame + 10 paused + 1 resuming: polling goes on during a pause, since a resume
    // could not arrive otherwise.
    EXPECT_EQ(std::count(j.begin(), j.end(), "Events"), 12);
    EXPECT_EQ(std::count(j.begin(), j.end(), "Render(headless)"), 1);  // only the frame after resuming ran
    EXPECT_NE(std::find(j.begin(), j.end(), "r.Pause(true)"), j.end());
    EXPECT_NE(std::find(j.begin(), j.end(), "r.Pause(false)"), j.end());
}

TEST_F(EngineTest, QuitRunsTheQuitCallbacksThenTearsDownOnce) {
    GameObject::Create("r")->AddComponent<Recorder>(journal_, "r")->QuietFrames();
    auto& mod = static_cast<ModuleProbe&>(engine().AddModule(std::make_unique<ModuleProbe>(&journal_)));
    Frames(1);
    Take();
    mod.next.quit = true;
    Frames(1);
    // The module would also journal physics and rendering; neither appears, so a quit event ends
    // the frame right after polling.
    EXPECT_EQ(Take(), (Journal{"Events", "r.Quit", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_TRUE(engine().hasQuit());
    Frames(5);
    // Neither further steps nor a second Quit may repeat the callbacks or poll again.
    engine().Quit();
    EXPECT_TRUE(Take().empty());
}

}  // namespace

namespace {

class LifecycleModule : public EngineModule {
public:
    Journal events;
    void OnObjectDeactivated(GameObject& o) override { events.push_back("off " + o.name()); }
    // A component goes by its object's name, so the Recorder on "c" is logged as "component c".
    void OnComponentDestroyed(Component& c) override { events.push_back("component " + c.name()); }
    void OnObjectDestroyed(GameObject& o) override { events.push_back("gone " + o.name()); }
};

TEST_F(EngineTest, ModulesHearOfDeactivationAndDestructionOfEveryObjectInTheSubtree) {
    auto& mod = static_cast<LifecycleModule&>(engine().AddModule(std::make_unique<LifecycleModule>()));
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", p);
    c->AddComponent<Recorder>(journal_, "c");
    p->SetActive(false);
    EXPECT_EQ(mod.events, (Journal{"off p", "off c"}));
    mod.events.clear();
    Destroy(p);
    Frames(1);
    // Parent before child, but within one object its component goes before the object itself.
    EXPECT_EQ(mod.events, (Journal{"gone p", "component c", "gone c"}));  // already off: no second "off"
    EXPECT_EQ(engine().GetModule<LifecycleModule>(), &mod);
}

TEST_F(EngineTest, QuitFromInsideAFrameWaitsForTheFrameToEnd) {
    struct Quitter : Component {
        Journal* j;
        explicit Quitter(Journal* jj) : j(jj) {}
        void Update() override { Engine::Current()->Quit(); }
        void LateUpdate() override { j->push_back("LateUpdate"); }
        void OnApplicationQuit() override { j->push_back("Quit"); }
    };
    GameObject::Create("q")->AddComponent<Quitter>(&journal_);
    GameObject::Create("after")->AddComponent<Recorder>(journal_, "after")->QuietFrames();
    // Drops the entries written while the components were added, so the journal starts with the
    // frame itself.
    Take();
    Frames(1);
    EXPECT_EQ(Take(),
              (Journal{"after.Start", "LateUpdate", "Quit", "after.Quit", "after.OnDisable", "after.OnDestroy"}));
    EXPECT_TRUE(engine().hasQuit());
}

}  // namespace
