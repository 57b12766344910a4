// Calls scheduled by member function.
#include "EngineTestSupport.h"
#include "platform/frame/Time.h"

namespace {

// Records the frame number of each call, so tests can check exactly when a call fired.
class Caller : public Component {
public:
    std::vector<std::int64_t> fired;
    std::vector<std::int64_t> other;
    void Fire() { fired.push_back(Time::frameCount()); }
    void Other() { other.push_back(Time::frameCount()); }
    void CancelSelf() {
        fired.push_back(Time::frameCount());
        // Removes the schedule entry while that same entry is being fired.
        CancelInvoke(&Caller::CancelSelf);
    }
};

class Invokes : public EngineTest {
protected:
    // Initialized after the base fixture, so the engine already exists when the object is created.
    Caller* c = GameObject::Create("c")->AddComponent<Caller>();
};

TEST_F(Invokes, InvokeFiresOnceAfterItsDelay) {
    c->Invoke(&Caller::Fire, 0.5);
    EXPECT_TRUE(c->IsInvoking(&Caller::Fire));
    EXPECT_FALSE(c->IsInvoking(&Caller::Other));
    Frames(60);
    // 0.5 s at 60 frames a second is frame 30.
    EXPECT_EQ(c->fired, (std::vector<std::int64_t>{30}));
    EXPECT_FALSE(c->IsInvoking(&Caller::Fire));
}

TEST_F(Invokes, RepeatingFiresAtEachIntervalUntilCancelled) {
    c->InvokeRepeating(&Caller::Fire, 0.0, 0.25);
    Frames(31);
    // Due times are 0, 0.25 and 0.5 s, counted from the schedule and not from the last firing,
    // which would give 1, 16, 31.
    EXPECT_EQ(c->fired, (std::vector<std::int64_t>{1, 15, 30}));
    c->CancelInvoke(&Caller::Fire);
    // The next calls would fall on frames 45 and 60, inside this run.
    Frames(30);
    EXPECT_EQ(c->fired.size(), 3u);
    EXPECT_FALSE(c->IsInvoking());
}

TEST_F(Invokes, CancellingOneNameLeavesTheOthers) {
    c->Invoke(&Caller::Fire, 0.1);
    c->Invoke(&Caller::Other, 0.1);
    c->CancelInvoke(&Caller::Fire);
    Frames(10);
    EXPECT_TRUE(c->fired.empty());
    EXPECT_EQ(c->other.size(), 1u);
}

TEST_F(Invokes, ACallMayCancelItselfWhileFiring) {
    c->InvokeRepeating(&Caller::CancelSelf, 0.1, 0.1);
    // Half a second has room for about five firings; only the first may happen.
    Frames(30);
    EXPECT_EQ(c->fired.size(), 1u);
}

TEST_F(Invokes, SurviveDeactivationButNotDestruction) {
    c->Invoke(&Caller::Fire, 0.1);
    // Switched off before the call is due at frame 6, yet it still fires.
    c->gameObject().SetActive(false);
    Frames(10);
    EXPECT_EQ(c->fired.size(), 1u);

    Caller* d = GameObject::Create("d")->AddComponent<Caller>();
    d->InvokeRepeating(&Caller::Fire, 0.1, 0.1);
    Destroy(&d->gameObject());
    Frames(1);
    // The first call has fired and the second went with its component, so the scheduler is empty.
    EXPECT_EQ(engine().invokes().size(), 0u);
    Frames(30);  // nothing fires on the freed component
}

TEST_F(Invokes, RunOnScaledTime) {
    Time::SetTimeScale(2.0f);
    c->Invoke(&Caller::Fire, 1.0);
    Frames(30);
    EXPECT_EQ(c->fired, (std::vector<std::int64_t>{30}));
}

}  // namespace
