// Tweens and sequences on the frame clock (1/60 s per frame).
#include <cmath>

#include "EngineTestSupport.h"
#include "platform/frame/Time.h"
#include "platform/tween/Tweens.h"

namespace {

// Any component with color()/SetColor() can be faded.
class Tinted : public Component {
public:
    Color color() const { return c_; }
    void SetColor(const Color& c) { c_ = c; }

private:
    Color c_ = Color::White();
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// obj is made by a member initialiser, so the engine must be up once the EngineTest constructor is
// done; SetUp would be too late. obj has no parent, so its world and local positions agree.
class TweenTest : public EngineTest {
protected:
    GameObject* obj = GameObject::Create("obj");
    glm::vec3 pos() const { return obj->transform().position(); }
};

TEST_F(TweenTest, MoveReachesItsEndExactlyWhenItsDurationHasPassed) {
    Tweens::Move(*obj, {6, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // 30 frames are 0.5 s, half of the duration, so x is half of 6.
    Frames(30);
    EXPECT_NEAR(pos().x, 3.0f, 1e-4f);
    Frames(30);
    EXPECT_FLOAT_EQ(pos().x, 6.0f);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    // No SetEase here. Out-quad at half time gives 1 - (1 - 0.5)^2 = 0.75, where linear would give
    // 0.5.
    Tweens::MoveX(*obj, 1.0f, 1.0f);
    Frames(30);
    EXPECT_NEAR(pos().x, 0.75f, 1e-4f);
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesToTheGame) {
    obj->transform().SetPosition({0, 5, 0});
    Tweens::LocalMoveX(*obj, 2.0f, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    // x is written back as read. If the tween wrote the whole position, the next frame would undo
    // the 7.
    obj->transform().SetPosition({pos().x, 7, 0});  // the game moves y meanwhile
    Frames(15);
    EXPECT_EQ(pos(), glm::vec3(2, 7, 0));
}

TEST_F(TweenTest, DelayStartAndCompleteCallbacksComeOnTime) {
    std::int64_t started = 0, completed = 0;
    obj->transform().SetPosition({10, 0, 0});
    // The 0.5 s delay is 30 frames and the 3 s move another 180, so OnStart is due on frame 30 and
    // OnComplete on frame 210. Being relative, the move ends at 10 - 138.6 = -128.6.
    Tweens::LocalMoveX(*obj, -138.6f, 3.0f)
        .SetRelative()
        .SetDelay(0.5f)
        .OnStart([&] { started = Time::frameCount(); })
        .OnComplete([&] { completed = Time::frameCount(); });
    // One frame short of the delay: neither the callback nor the position may have changed yet.
    Frames(29);
    EXPECT_EQ(started, 0);
    EXPECT_FLOAT_EQ(pos().x, 10.0f);
    Frames(300);
    EXPECT_EQ(started, 30);
    EXPECT_EQ(completed, 210);
    EXPECT_NEAR(pos().x, 10.0f - 138.6f, 1e-3f);
}

TEST_F(TweenTest, ScaleAndFloatAndColor) {
    float f = 0;
    auto* tint = obj->AddComponent<Tinted>();
    Tweens::Scale(*obj, 0.5f, 0.2f);
    Tweens::Float(0.0f, 10.0f, 0.5f, [&](float v) { f = v; }).SetEase(Ease::Linear);
    Tweens::Fade(*tint, 0.0f, 0.5f).SetEase(Ease::Linear);
    // 15 frames are 0.25 s: the scale (0.2 s) is done, while the float and the fade (0.5 s,
    // linear) are half way, at 5 and alpha 0.5.
    Frames(15);
    EXPECT_NEAR(f, 5.0f, 1e-4f);
    EXPECT_NEAR(tint->color().a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(tint->color().r, 1.0f);
    EXPECT_EQ(obj->transform().localScale(), glm::vec3(0.5f));
    // The fade has 15 frames left and could otherwise keep writing alpha while ColorTo sets the
    // whole colour.
    Tweens::Kill(obj);
    Tweens::ColorTo(*tint, Color(1, 0, 0, 1), 0.1f);
    Frames(6);
    EXPECT_EQ(tint->color(), Color(1, 0, 0, 1));
}

TEST_F(TweenTest, RotationTakesTheShortestWayUnlessToldOtherwise) {
    obj->transform().SetLocalEulerAngles({0, 0, 350});
    // From 350 to 10 the short way is +20, not -340. The angle is not wrapped, so the end reads
    // 370.
    Tweens::LocalRotate(*obj, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(obj->transform().localEulerAngles().z, 360.0f, 1e-3f);  // through 0, not back through 180
    Frames(30);
    EXPECT_NEAR(obj->transform().localEulerAngles().z, 370.0f, 1e-3f);

    GameObject* b = GameObject::Create("b");
    // FastBeyond360 keeps the full turn; by the shortest way -360 would be no turn at all.
    Tweens::LocalRotate(*b, {0, 0, -360}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(b->transform().localEulerAngles().z, -180.0f, 1e-3f);
}

TEST_F(TweenTest, EndlessIncrementalRotationKeepsTurningWithinOneRevolution) {
    Tweens::LocalRotate(*obj, {0, 0, -360}, 0.7f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental)
        .SetId("rotateCooldownEffect");
    float last = 0.0f;
    double turned = 0.0;
    for (int i = 0; i < 60 * 60; ++i) {  // a minute
        Frames(1);
        float z = obj->transform().localEulerAngles().z;
        // Incremental loops add up without end, but the stored angle must stay within one turn.
        EXPECT_GT(z, -360.0f - 1e-3f);
        EXPECT_LE(z, 1e-3f);
        float step = z - last;
        // A frame turns about 8.57 degrees (360 over 42 frames). When the angle wraps from near
        // -360 towards 0 the difference is about +351.43, and taking 360 off gives -8.57 again.
        if (step > 180.0f) step -= 360.0f;
        turned += step;
        last = z;
    }
    // Always the same way, at 360 degrees per 0.7 s.
    EXPECT_NEAR(turned, -360.0 * 60.0 / 0.7, 0.5);
    EXPECT_TRUE(Tweens::IsTweening("rotateCooldownEffect"));
    Tweens::Kill(obj);
    EXPECT_FALSE(Tweens::IsTweening("rotateCooldownEffect"));
}

TEST_F(TweenTest, RestartAndYoyoLoops) {
    Tweens::MoveX(*obj, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    // 0.75 s is half way through the second 0.5 s loop, so x is back at 0.5.
    Frames(45);
    EXPECT_NEAR(pos().x, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_FLOAT_EQ(pos().x, 1.0f);
    GameObject* y = GameObject::Create("y");
    Tweens::MoveX(*y, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // The second yoyo loop runs backwards, so the tween ends where it began.
    Frames(60);
    EXPECT_NEAR(y->transform().position().x, 0.0f, 1e-4f);
}

TEST_F(TweenTest, PathGoesThroughEveryPointAtConstantSpeed) {
    // The path starts at the object's own position, so it is 3 + 3 = 6 units long in 36 frames.
    // The corner comes at frame 18, and 9 frames more cover 1.5 units of the second leg.
    Tweens::Path(*obj, {{3, 0, 0}, {3, 3, 0}}, 0.6f).SetEase(Ease::Linear);
    Frames(18);
    EXPECT_NEAR(pos().x, 3.0f, 1e-4f);
    EXPECT_NEAR(pos().y, 0.0f, 1e-4f);
    Frames(9);
    EXPECT_NEAR(pos().y, 1.5f, 1e-4f);
    Frames(9);
    EXPECT_EQ(pos(), glm::vec3(3, 3, 0));
}

TEST_F(TweenTest, KillByIdOrTargetWithAndWithoutCompleting) {
    int completes = 0;
    Tweens::MoveX(*obj, 5.0f, 1.0f).SetId("a").OnComplete([&] { ++completes; });
    Frames(10);
    // Kill returns how many tweens it stopped. Without the second argument the object stays where
    // it is and OnComplete does not run.
    EXPECT_EQ(Tweens::Kill("a"), 1);
    EXPECT_EQ(completes, 0);
    float stoppedAt = pos().x;
    Frames(60);
    EXPECT_FLOAT_EQ(pos().x, stoppedAt);

    Tweens::MoveX(*obj, 9.0f, 1.0f).OnComplete([&] { ++completes; });
    Frames(10);
    // With true the tween jumps to its end value and OnComplete runs before Kill returns.
    EXPECT_EQ(Tweens::Kill(obj, true), 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(pos().x, 9.0f);
    EXPECT_EQ(Tweens::Kill("nothing"), 0);
}

TEST_F(TweenTest, AStaleHandleIsHarmless) {
    Tween t = Tweens::MoveX(*obj, 1.0f, 0.1f);
    Frames(10);
    EXPECT_FALSE(t.IsActive());
    Tweens::MoveX(*obj, 2.0f, 1.0f);  // may reuse the slot
    // The 0.1 s tween is over, so these calls must not reach the new one: a delay of 5 would keep
    // x from arriving at 2 in 60 frames, and the callback would fail the test.
    t.SetDelay(5).OnComplete([] { FAIL(); });
    t.Kill(true);
    Frames(60);
    EXPECT_FLOAT_EQ(pos().x, 2.0f);
}

TEST_F(TweenTest, DestroyedOrInactiveTargetsStopSilently) {
    int calls = 0;
    GameObject* d = GameObject::Create("d");
    Tweens::MoveX(*d, 1.0f, 0.5f).OnComplete([&] { ++calls; });
    Tweens::MoveX(*obj, 1.0f, 0.5f).OnComplete([&] { ++calls; });
    Frames(5);
    // Both tweens have 25 frames left. Neither may complete, and both must leave the active count.
    Destroy(d);
    obj->SetActive(false);
    Frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    Tweens::MoveX(*obj, 1.0f, 0.1f).OnComplete([this] {
        // The new tween makes no progress on the frame that creates it, so x is exactly 1 at frame
        // 6 and 2 at frame 12. Its own callback then kills by target while that tween is
        // completing.
        Tweens::MoveX(*obj, 2.0f, 0.1f).SetEase(Ease::Linear).OnComplete([this] { Tweens::Kill(obj); });
    });
    Frames(6);
    EXPECT_FLOAT_EQ(pos().x, 1.0f);
    Frames(6);
    EXPECT_FLOAT_EQ(pos().x, 2.0f);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

// --- Sequences -------------------------------------------------------------------------------

TEST_F(TweenTest, SequenceStepsHitTheirTimesWithinAFrame) {
    // The coin flight: scale up while rising and fading in; then fly, growing, and shrink
    // away at the end.
    auto* tint = obj->AddComponent<Tinted>();
    // Fade and Scale start from the current values, so alpha and scale are set to 0 before the
    // sequence plays.
    tint->SetColor(Color(1, 1, 1, 0));
    obj->transform().SetLocalScale(glm::vec3(0));
    std::vector<std::int64_t> marks;
    std::int64_t done = 0;
    Sequence s = Tweens::NewSequence();
    // Append starts a step at the end of the sequence so far, and Join starts one together with
    // the last appended step. The first three run from 0 to 0.2 s and the flight from 0.2 to 0.7
    // s.
    s.Append(Tweens::Scale(*obj, 0.5f, 0.2f));
    s.Join(Tweens::Move(*obj, {0, 1.5f, 0}, 0.2f));
    s.Join(Tweens::Fade(*tint, 1.0f, 0.2f));
    s.Append(Tweens::Move(*obj, {10, 0, 0}, 0.5f).SetEase(Ease::Linear));
    s.Join(Tweens::Scale(*obj, 1.0f, 0.35f));
    // The delay counts from the joined start: 0.2 + 0.35 = 0.55 s, just when the growing ends, so
    // the two scale steps do not overlap.
    s.Join(Tweens::Scale(*obj, 0.0f, 0.1f).SetDelay(0.35f));
    // The time counts from the start of the sequence: 0.45 s is frame 27.
    s.InsertCallback(0.45f, [&] { marks.push_back(Time::frameCount()); });
    s.AppendCallback([&] { marks.push_back(Time::frameCount()); });
    s.OnComplete([&] { done = Time::frameCount(); });

    Frames(12);  // 0.2 s
    ExpectNear(pos(), glm::vec3(0, 1.5f, 0));
    EXPECT_NEAR(obj->transform().localScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(tint->color().a, 1.0f, 1e-4f);
    Frames(15);  // 0.45 s: the flight is half way
    EXPECT_NEAR(pos().x, 5.0f, 1e-3f);
    EXPECT_EQ(marks, (std::vector<std::int64_t>{27}));
    Frames(6);  // 0.55 s: grown to full size
    EXPECT_NEAR(obj->transform().localScale().x, 1.0f, 1e-4f);
    Frames(9);  // 0.7 s: shrunk away, landed, done
    ExpectNear(pos(), glm::vec3(10, 0, 0));
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 0.0f);
    EXPECT_EQ(marks, (std::vector<std::int64_t>{27, 42}));
    EXPECT_EQ(done, 42);
}

TEST_F(TweenTest, SequenceIntervalsInsertAndPrepend) {
    std::vector<std::int64_t> at;
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(0.5f);
    s.AppendCallback([&] { at.push_back(Time::frameCount()); });
    s.Insert(0.25f, Tweens::MoveX(*obj, 1.0f, 0.5f).SetEase(Ease::Linear));
    // Shifts everything already placed by 0.25 s: the callback goes from 0.5 to 0.75 s (frame 45),
    // the move from 0.25 to 0.5 s, and the end from 0.75 to 1 s (frame 60).
    s.PrependInterval(0.25f);
    s.OnComplete([&] { at.push_back(Time::frameCount()); });
    Frames(30);
    EXPECT_NEAR(pos().x, 0.0f, 1e-4f);  // the insert moved to 0.5 s
    Frames(15);
    EXPECT_NEAR(pos().x, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(at, (std::vector<std::int64_t>{45, 60}));
    EXPECT_FLOAT_EQ(pos().x, 1.0f);
}

TEST_F(TweenTest, SequenceWithDelayAndLoopsAndKill) {
    int callbacks = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::MoveX(*obj, 1.0f, 0.25f).SetEase(Ease::Linear));
    s.AppendCallback([&] { ++callbacks; });
    // The delay is waited once, not before each loop: 30 frames, then 3 x 15, so the sequence is
    // gone by frame 75.
    s.SetLoops(3).SetDelay(0.5f).SetId("seq");
    Frames(30);
    EXPECT_NEAR(pos().x, 0.0f, 1e-4f);
    Frames(45);  // three loops of 0.25 s
    EXPECT_EQ(callbacks, 3);
    EXPECT_FALSE(Tweens::IsTweening("seq"));

    int completes = 0;
    Sequence k = Tweens::NewSequence();
    k.Append(Tweens::MoveY(*obj, 4.0f, 1.0f));
    k.AppendCallback([&] { ++callbacks; });
    k.OnComplete([&] { ++completes; });
    k.SetId("k");
    Frames(5);
    Tweens::Kill("k", true);  // jumps to the end: the step, the callback, then OnComplete
    EXPECT_FLOAT_EQ(pos().y, 4.0f);
    // Three calls from the loops above and one from the killed sequence.
    EXPECT_EQ(callbacks, 4);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, NestedTweensAreNotPlayedTwice) {
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(1.0f);
    // On its own this tween would start at once and reach 1 within the 30 frames below. Appending
    // it hands its timing to the sequence, which is still in its interval.
    s.Append(Tweens::MoveX(*obj, 1.0f, 0.5f));
    Frames(30);
    EXPECT_FLOAT_EQ(pos().x, 0.0f);
    EXPECT_EQ(Tweens::activeCount(), 1);  // the sequence only
}

}  // namespace
