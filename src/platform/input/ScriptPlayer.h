#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/frame/Clock.h"
#include "platform/object/EngineModule.h"
#include "platform/frame/InputTracker.h"
#include "platform/input/Script.h"

class ManualClock;

// Plays a script (Script) into the engine as a player would: its finger is the mouse of an
// InputTracker, the same one the window turns mouse events into, so the game cannot tell a
// script from a hand. Attach it after the window module (which rebuilds the touch list).
//
// Lines start in order, each once its time has come and every line before it has started;
// a tap, hold or pause also waits until the finger is free (a tap is down for one frame and
// up in the next). Times are unscaled game time, so the developer's time-scale keys do not
// move them. An @NAME that is not active when its line starts (after its `within` wait) fails
// the script: the error names the line and the engine is aborted, so nothing more is saved.
//
// With a ManualClock the wall clock is virtual while the script plays: it moves with the
// frames' time and by the pauses, from where it stood when the player was attached, so a run
// repeats exactly. Without one (a window), a pause keeps the app in the background for that
// long in real time. A finished player does nothing more.
class ScriptPlayer : public EngineModule {
public:
    explicit ScriptPlayer(Script script, ManualClock* clock = nullptr);

    void OnAttach(Engine& engine) override;
    void PollEvents(PlatformEvents& events) override;

    // Where a tap on the active object `name` lands, in screen pixels (origin bottom-left): a
    // UI element's centre, or a world object's position seen by the main camera. False when no
    // active object has that name.
    static bool ScreenPoint(Engine& engine, const std::string& name, glm::vec2& screen);

    // Every line has run and the game has seen the last release.
    bool finished() const;
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    enum class Finger { Free, Tapped, Held, Released };

    // Runs the lines that are due; false when the script failed.
    bool RunDue(double now, PlatformEvents& events);
    // Where the line's finger goes in screen pixels (origin bottom-left); false if its @NAME is
    // not active.
    bool Locate(const ScriptAction& a, glm::vec2& screen) const;
    void Fail(const ScriptAction& a, const std::string& what);
    void SetVirtualClock(double now);

    Script script_;
    ManualClock* clock_;
    Clock::TimePoint clockStart_{};
    Engine* engine_ = nullptr;
    InputTracker input_;
    std::size_t next_ = 0;
    Finger finger_ = Finger::Free;
    glm::vec2 fingerAt_{0.0f};
    double releaseAt_ = 0.0;
    double pausedSeconds_ = 0.0;  // virtual clock: the pauses so far
    // Real-time pause (no manual clock): the steady clock's seconds at which to resume.
    double resumeAtReal_ = -1.0;
    std::string error_;
};
