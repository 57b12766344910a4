// Timed routines: when each kind of wait resumes, and how routines end with their owner.
#include "EngineTestSupport.h"
#include "support/LogCapture.h"
#include "platform/frame/Time.h"

namespace {

// A suspended routine keeps its locals alive in its coroutine frame, so this destructor runs only
// once that scope is really left. The flag therefore tells a destroyed routine from one that is
// merely waiting.
struct Sentinel {
    bool* destroyed;
    ~Sentinel() { *destroyed = true; }
};

// The routines note the frame number when a wait returns, so tests can compare exact frames.
// Routines on one Runner share the list, and its entries stand in the order of resuming, not of
// starting.
class Runner : public Component {
public:
    std::vector<std::int64_t> resumedAt;  // frames
    bool flag = false;
    bool sentinelDestroyed = false;

    Routine Waits(double seconds, int times) {
        for (int i = 0; i < times; ++i) {
            co_await Wait(seconds);
            resumedAt.push_back(Time::frameCount());
        }
    }
    Routine Realtime(double seconds) {
        co_await WaitRealtime(seconds);
        resumedAt.push_back(Time::frameCount());
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            resumedAt.push_back(Time::frameCount());
        }
    }
    Routine UntilFlag() {
        // The predicate reads the member through this at each check, so a change made between two
        // frames is seen in the next one.
        co_await Until([this] { return flag; });
        resumedAt.push_back(Time::frameCount());
    }
    Routine Forever() {
        // Declared before the endless loop, so it lives across all the waits. The loop has no
        // exit, which leaves destruction of the coroutine frame as the one way to set the flag.
        Sentinel s{&sentinelDestroyed};
        while (true) {
            co_await Wait(0.1);
            resumedAt.push_back(Time::frameCount());
        }
    }
    Routine Child(int* steps) {
        co_await NextFrame();
        ++*steps;
        co_await NextFrame();
        ++*steps;
    }
    Routine Parent(int* steps) {
        // Started at frame 0, the first Child steps in frames 1 and 2, and the caller goes on
        // within frame 2. The second Child starts in that same frame, so its steps fall in frames
        // 3 and 4.
        co_await Child(steps);
        resumedAt.push_back(Time::frameCount());
        co_await Child(steps);
        resumedAt.push_back(Time::frameCount());
    }
    Routine SwitchesItselfOff() {
        co_await NextFrame();
        gameObject().SetActive(false);  // stops this routine at its next wait
        // SetActive returns into the routine, which is still executing, so this line runs and
        // notes the frame. The routine ends only when it reaches the wait below.
        resumedAt.push_back(Time::frameCount());
        co_await NextFrame();
        resumedAt.push_back(-1);  // never reached
    }
    Routine Immediate() {
        resumedAt.push_back(Time::frameCount());
        // With no wait in the body, this statement is what makes the function a coroutine.
        co_return;
    }
};

// Notes the phase in which an end-of-frame wait resumes.
class PhaseProbe : public Component {
public:
    Journal* j;
    explicit PhaseProbe(Journal* jj) : j(jj) {}
    void Update() override { j->push_back("Update"); }
    void LateUpdate() override { j->push_back("LateUpdate"); }
    Routine AtEnd() {
        co_await EndOfFrame();
        j->push_back("EndOfFrame");
        co_await NextFrame();
        j->push_back("NextFrame");
    }
};

class Routines : public EngineTest {
protected:
    // Runs after the EngineTest base is constructed, so the engine is there to create the object
    // in. The name "r" is part of the error line that the inactive-object test expects.
    Runner* r = GameObject::Create("r")->AddComponent<Runner>();
};

TEST_F(Routines, ScaledWaitsResumeInTheFrameTheirTimeIsReached) {
    r->StartCoroutine(r->Waits(0.5, 2));
    Frames(60);
    // 0.5 s at 60 fps: frame 30, then frame 60.
    EXPECT_EQ(r->resumedAt, (std::vector<std::int64_t>{30, 60}));
}

TEST_F(Routines, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    Time::SetTimeScale(0.5f);
    r->StartCoroutine(r->Waits(0.5, 1));
    r->StartCoroutine(r->Realtime(0.5));
    Frames(60);
    // At half speed the scaled wait needs 1 s of real time, which is 60 frames, while the real
    // wait is over after 30. It was started second but comes first in the list.
    EXPECT_EQ(r->resumedAt, (std::vector<std::int64_t>{30, 60}));
}

TEST_F(Routines, ZeroWaitAndNextFrameResumeInTheNextFrame) {
    Frames(1);
    r->StartCoroutine(r->Frames(3));
    r->StartCoroutine(r->Waits(0.0, 1));
    Frames(3);
    // Both routines start at frame 1. The zero wait does not finish inside StartCoroutine but in
    // frame 2, beside the first of the three next-frame waits.
    EXPECT_EQ(r->resumedAt, (std::vector<std::int64_t>{2, 2, 3, 4}));
}

TEST_F(Routines, UntilIsCheckedEveryFrame) {
    r->StartCoroutine(r->UntilFlag());
    Frames(5);
    EXPECT_TRUE(r->resumedAt.empty());
    r->flag = true;
    Frames(1);
    EXPECT_EQ(r->resumedAt, (std::vector<std::int64_t>{6}));
}

TEST_F(Routines, StartRunsAtOnceUpToTheFirstWait) {
    r->StartCoroutine(r->Immediate());
    EXPECT_EQ(r->resumedAt, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(engine().routines().activeCount(), 0u);
}

TEST_F(Routines, EndOfFrameResumesAfterLateUpdate) {
    Journal j;
    auto* p = GameObject::Create("p")->AddComponent<PhaseProbe>(&j);
    Frames(1);
    // Drops the lines of the first frame, so the journal begins with the frame in which the
    // routine waits for the end.
    j.clear();
    p->StartCoroutine(p->AtEnd());
    Frames(2);
    // The next-frame wait resumes between Update and LateUpdate, so its line splits the second
    // frame's pair.
    EXPECT_EQ(j, (Journal{"Update", "LateUpdate", "EndOfFrame", "Update", "NextFrame", "LateUpdate"}));
}

TEST_F(Routines, NestedRoutinesRunToTheirEndInsideTheCaller) {
    int steps = 0;
    r->StartCoroutine(r->Parent(&steps));
    Frames(4);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(r->resumedAt, (std::vector<std::int64_t>{2, 4}));
}

TEST_F(Routines, DeactivationStopsRoutinesAndReactivationDoesNotResumeThem) {
    r->StartCoroutine(r->Forever());
    Frames(6);  // one resume at 0.1 s
    ASSERT_EQ(r->resumedAt.size(), 1u);
    r->gameObject().SetActive(false);
    EXPECT_TRUE(r->sentinelDestroyed);  // the routine's frame (and its locals) are gone
    r->gameObject().SetActive(true);
    // Thirty frames are 0.5 s, enough for several more 0.1 s waits to end if the routine were
    // still alive.
    Frames(30);
    EXPECT_EQ(r->resumedAt.size(), 1u);
}

TEST_F(Routines, DisablingTheComponentDoesNotStopThem) {
    r->StartCoroutine(r->Frames(2));
    r->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(r->resumedAt.size(), 2u);
}

TEST_F(Routines, DestructionStopsThem) {
    r->StartCoroutine(r->Forever());
    Destroy(&r->gameObject());
    // Destroy takes effect in the course of a frame, so one must run before the count is checked.
    Frames(1);
    EXPECT_EQ(engine().routines().activeCount(), 0u);
}

TEST_F(Routines, ARoutineMaySwitchOffItsOwnObject) {
    r->StartCoroutine(r->SwitchesItselfOff());
    Frames(3);
    EXPECT_EQ(r->resumedAt, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(engine().routines().activeCount(), 0u);
}

TEST_F(Routines, StopByHandleByNameAndAll) {
    RoutineHandle a = r->StartCoroutine(r->Frames(100));
    r->StartCoroutine(r->Frames(100), "named");
    r->StartCoroutine(r->Frames(100));
    EXPECT_EQ(engine().routines().activeCount(), 3u);
    r->StopCoroutine(a);
    EXPECT_FALSE(engine().routines().IsRunning(a));
    r->StopCoroutine("named");
    EXPECT_EQ(engine().routines().activeCount(), 1u);
    r->StopAllCoroutines();
    EXPECT_EQ(engine().routines().activeCount(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectFailsWithAnErrorLine) {
    LogCapture log;
    r->gameObject().SetActive(false);
    RoutineHandle h = r->StartCoroutine(r->Frames(1));
    EXPECT_FALSE(h);
    EXPECT_TRUE(log.Contains("Coroutine couldn't be started because the game object 'r' is inactive!"));
}

TEST_F(Routines, PauseHoldsThemAndPausedTimeDoesNotCount) {
    r->StartCoroutine(r->Waits(0.5, 1));
    Frames(10);
    engine().SetPaused(true);
    Frames(100);
    engine().SetPaused(false);
    // The 10 frames before the pause and these 19 make 29, one short of the 30 that 0.5 s needs.
    // The 100 paused frames add nothing.
    Frames(19);
    EXPECT_TRUE(r->resumedAt.empty());
    Frames(1);
    EXPECT_EQ(r->resumedAt.size(), 1u);
}

}  // namespace
