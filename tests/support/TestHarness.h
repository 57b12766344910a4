#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/object/Engine.h"
#include "platform/frame/FrameTouches.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/frame/ManualClock.h"
#include "platform/object/World.h"
#include "platform/render/FrameCensus.h"

// The headless game for tests: boots a named scene with a fresh temporary data folder, a seed
// and a manual wall clock; runs frames or seconds; touches; pause, resume, quit; finds
// components. Like the game it holds the data folder's lock while it lives. The data folder is
// removed when the harness goes away (unless kept). Part of the test support library
// (ib_test_support), which tests, benchmarks and fuzz targets link.
//
//   TestHarness h("MainGame", 7);             // or TestHarness::Options o; o.scene = ...; TestHarness h(std::move(o));
//   h.RunSeconds(10);
//   h.TouchDown(0, {900, 500}); h.RunFrames(30); h.TouchUp(0); h.RunFrames(1);
//   auto* gc = h.Find<GameController>();
class DataDirLock;

class TestHarness {
public:
    struct Options {
        std::string scene;  // empty: boot nothing (build objects by hand)
        std::uint64_t seed = 1;
        Clock::TimePoint clockStart = ManualClock::DefaultStart();
        std::int32_t utcOffsetSeconds = 0;
        std::filesystem::path dataDir;  // empty: a new temporary folder
        bool keepDataDir = false;
        // The screen's size in pixels (0 x 0: as it is); restored when the harness goes away.
        glm::ivec2 screenSize{0, 0};
        // Modules to attach before the scene boots (physics, audio, ...).
        std::vector<std::unique_ptr<EngineModule>> (*modules)() = nullptr;
    };

    TestHarness();
    explicit TestHarness(Options options);
    explicit TestHarness(const std::string& scene, std::uint64_t seed = 1);
    ~TestHarness();
    TestHarness(const TestHarness&) = delete;
    TestHarness& operator=(const TestHarness&) = delete;

    // False if the scene was unknown, or another game or harness uses the data folder.
    bool booted() const { return booted_; }
    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    ManualClock& clock() { return clock_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Frames of exactly 1/60 s. Touches given before a frame are in that frame's list.
    void RunFrames(std::int64_t frames);
    void RunSeconds(double seconds);
    void RunFrame() { RunFrames(1); }
    std::int64_t frame() const;

    // Plays a script of player actions (the --play format) through the same input path as a
    // hand, frame by frame until it ends, at most `maxFrames` frames. Empty when it played to
    // its end; otherwise why not (a line that does not parse, an action that failed, no end).
    std::string PlayScript(const std::string& text, const std::string& name = "script", int maxFrames = 600);

    // A finger goes down (Began in the next frame), is held (Stationary in later frames),
    // moves (Moved in the next frame), is lifted (Ended in the next frame, then gone).
    void TouchDown(int finger, glm::vec2 screen);
    void TouchMove(int finger, glm::vec2 screen);
    void TouchUp(int finger);
    void TouchCancel(int finger);
    // A tap: down for one frame, up the next.
    void Tap(int finger, glm::vec2 screen);

    // As a player resizing the window: the game sees the new size from the next frame on.
    void SetScreenSize(int width, int height);

    // Draws the game as it stands after the last frame (on the hidden headless screen, at the
    // screen's size) and says what was drawn: every sprite, text, particle system and UI graphic
    // with its object's name, screen rectangle, order and culling. Empty if no screen opens.
    FrameCensus Census();
    // The same drawing as pixels, 0xAARRGGBB rows from the top; empty if no screen opens.
    std::vector<std::uint32_t> Pixels(int* width, int* height);

    void Pause();  // as minimizing the window / going to the background
    void Resume();
    void Quit();  // as closing the window: OnApplicationQuit, then the scene goes away

    template <class T>
    T* Find(bool includeInactive = false) const {
        return engine_->world().template FindComponent<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        return engine_->world().template FindComponents<T>(includeInactive);
    }
    GameObject* FindObject(const std::string& name, bool includeInactive = false) const;

private:
    class TouchFeeder;
    void FeedTouches();

    Options options_;
    ManualClock clock_;
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    std::unique_ptr<DataDirLock> lock_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<HeadlessRunner> runner_;
    bool booted_ = false;
    glm::ivec2 screenBefore_{0, 0};

    struct Finger {
        glm::vec2 position;
        glm::vec2 delta{0.0f};
        TouchPhase next;
        bool endAfterBegan = false;  // lifted before its Began frame ran
    };
    std::map<int, Finger> fingers_;
};
