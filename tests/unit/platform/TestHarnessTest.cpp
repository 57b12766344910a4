// The headless harness: touches, pause/resume/quit, data folder, clock, and determinism.
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/store/AppPaths.h"
#include "platform/frame/Clock.h"
#include "platform/object/Component.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/frame/Random.h"
#include "platform/object/SceneManager.h"
#include "support/TestHarness.h"
#include "platform/frame/Time.h"
#include "platform/tween/Tweens.h"

namespace {

// Adds one string per Update, so an index in seen stands for a frame. A frame without touches adds
// an empty string, which shows that an ended touch is gone one frame later.
class TouchLog : public Component {
public:
    std::vector<std::string> seen;
    void Update() override {
        std::string frame;
        for (const Touch& t : Engine::Current()->touches().all()) {
            // Indexed by the phase's numeric value, so the order must match the enumerators.
            static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
            frame += std::to_string(t.fingerId) + ":" + names[int(t.phase)] + " ";
        }
        seen.push_back(frame);
    }
};

TEST(TestHarness, TouchesGoThroughTheirPhases) {
    TestHarness h;
    auto* log = GameObject::Create("log")->AddComponent<TouchLog>();
    h.RunFrames(1);
    // Drops what the warm-up frame logged, so seen[0] is the first frame after the touch.
    log->seen.clear();
    h.TouchDown(0, {100, 200});
    h.RunFrames(2);
    h.TouchMove(0, {110, 200});
    h.TouchDown(1, {5, 5});
    h.RunFrames(1);
    h.TouchUp(0);
    h.TouchUp(1);
    h.RunFrames(2);
    EXPECT_EQ(log->seen,
              (std::vector<std::string>{"0:Began ", "0:Stationary ", "0:Moved 1:Began ", "0:Ended 1:Ended ", ""}));
    // Tap runs frames itself: Ended is already the last entry although no RunFrames follows.
    h.Tap(3, {1, 1});
    EXPECT_EQ(log->seen.back(), "3:Ended ");
}

TEST(TestHarness, ATouchLiftedBeforeItsFirstFrameStillBegins) {
    TestHarness h;
    auto* log = GameObject::Create("log")->AddComponent<TouchLog>();
    h.RunFrames(1);
    log->seen.clear();
    h.TouchDown(2, {1, 1});
    // No frame has run since the touch went down, so the release has to wait for a second frame or
    // Began would be lost.
    h.TouchUp(2);
    h.RunFrames(2);
    EXPECT_EQ(log->seen, (std::vector<std::string>{"2:Began ", "2:Ended "}));
}

TEST(TestHarness, OwnsATemporaryDataFolderAndTheClock) {
    // Declared outside the block so the path outlives the harness and its removal can be checked.
    std::filesystem::path dir;
    {
        TestHarness::Options o;
        o.seed = 3;
        o.utcOffsetSeconds = 8 * 3600;
        TestHarness h(std::move(o));
        dir = h.dataDir();
        EXPECT_TRUE(std::filesystem::is_directory(dir));
        EXPECT_EQ(AppPaths::DataDir(), dir);
        EXPECT_EQ(PlayerPrefs::FilePath().parent_path(), dir);
        const auto t0 = Clock::Current().NowUtc();
        h.clock().Advance(200);
        EXPECT_EQ(Clock::Current().NowUtc() - t0, std::chrono::seconds(200));
        EXPECT_EQ(Clock::Current().NowLocal() - Clock::Current().NowUtc(), std::chrono::hours(8));
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(TestHarness, UnknownSceneDoesNotBoot) {
    TestHarness h("NoSuchScene");
    EXPECT_FALSE(h.booted());
    // There is nothing to compare here: running frames after a failed boot just has to return.
    h.RunFrames(3);
}

// A small busy scene: random draws, routines, scheduled calls and tweens.
class Wanderer : public Component {
public:
    std::ostringstream* trace;
    explicit Wanderer(std::ostringstream* t) : trace(t) {}
    // Random draws come from Update, a timer (first after 0.1 s, then every 0.37 s) and a
    // coroutine, so a change in the order these run in shifts the later draws and shows in the
    // trace.
    void Start() override {
        StartCoroutine(Hop());
        InvokeRepeating(&Wanderer::Turn, 0.1, 0.37);
    }
    void Update() override {
        if (Random::Range(0, 10) == 0) transform().Translate({Random::Range(-1.0f, 1.0f), 0, 0});
    }
    void Turn() { Tweens::LocalRotate(gameObject(), {0, 0, Random::Range(0.0f, 360.0f)}, 0.3f); }
    Routine Hop() {
        while (true) {
            co_await Wait(Random::Range(0.1f, 0.5f));
            Tweens::MoveY(gameObject(), Random::Range(-2.0f, 2.0f), 0.2f);
            *trace << Time::frameCount() << ' ';
        }
    }
};

std::string RunBusyScene(std::uint64_t seed) {
    // Static so the lambda below can use it without a capture. A second call registers "Busy"
    // again, and either lambda would read the stream set by the current call.
    static std::ostringstream* trace = nullptr;
    std::ostringstream out;
    trace = &out;
    SceneManager::Register("Busy", [] {
        for (int i = 0; i < 20; ++i) GameObject::Create("w" + std::to_string(i))->AddComponent<Wanderer>(trace);
    });
    // Declared after out, so it is destroyed first, while the stream the Wanderers point to still
    // exists.
    TestHarness h("Busy", seed);
    for (int f = 0; f < 600; ++f) {
        h.RunFrames(1);
        // Samples at f = 0, 50 and so on up to 550, twelve in all, between the frame numbers that
        // Hop writes.
        if (f % 50 == 0) {
            for (auto* w : h.FindAll<Wanderer>()) {
                glm::vec3 p = w->transform().position();
                out << p.x << ',' << p.y << ',' << w->transform().localEulerAngles().z << ';';
            }
        }
    }
    h.Quit();
    trace = nullptr;
    return out.str();
}

TEST(TestHarness, TwoRunsWithTheSameSeedGiveTheSameTrace) {
    const std::string a = RunBusyScene(42);
    const std::string b = RunBusyScene(42);
    const std::string c = RunBusyScene(43);
    // Two empty traces would also be equal, so the busy scene must have produced real output.
    EXPECT_GT(a.size(), 1000u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
