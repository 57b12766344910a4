#include "platform/input/ScriptPlayer.h"

#include <chrono>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/frame/ManualClock.h"
#include "platform/frame/Screen.h"
#include "platform/frame/Time.h"
#include "platform/object/Transform.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISelectable.h"
#include "platform/object/World.h"

namespace {
// Script times are written with four decimals; a line is due from half a millisecond early.
constexpr double kEarly = 0.0005;
}  // namespace

ScriptPlayer::ScriptPlayer(Script script, ManualClock* clock) : script_(std::move(script)), clock_(clock) {}

void ScriptPlayer::OnAttach(Engine& engine) {
    engine_ = &engine;
    if (clock_) clockStart_ = clock_->NowUtc();
}

bool ScriptPlayer::finished() const {
    return next_ == script_.actions().size() && (finger_ == Finger::Free || finger_ == Finger::Released) &&
           resumeAtReal_ < 0.0;
}

void ScriptPlayer::SetVirtualClock(double now) {
    clock_->Set(clockStart_ + std::chrono::duration_cast<Clock::TimePoint::duration>(
                                  std::chrono::duration<double>(now + pausedSeconds_)));
}

void ScriptPlayer::Fail(const ScriptAction& a, const std::string& what) { error_ = script_.Where(a) + what; }

bool ScriptPlayer::Locate(const ScriptAction& a, glm::vec2& screen) const {
    if (a.name.empty()) {
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        screen = glm::vec2(a.point.x / Script::kReference.x * w, h - a.point.y / Script::kReference.y * h);
        return true;
    }
    // A wait is for a control the player could press: a button still fading in is not there yet.
    if (a.within) {
        GameObject* o = engine_->world().FindByName(a.name, false);
        if (!o) return false;
        if (const UISelectable* control = o->GetComponent<UISelectable>(); control && !control->interactable()) {
            return false;
        }
    }
    return ScreenPoint(*engine_, a.name, screen);
}

bool ScriptPlayer::ScreenPoint(Engine& engine, const std::string& name, glm::vec2& screen) {
    GameObject* o = engine.world().FindByName(name, false);
    if (!o) return false;
    if (const UIRect* rect = o->GetComponent<UIRect>()) {
        // Events come before the frame: a panel switched on by the previous frame's click is not
        // in that frame's layout yet, so the layout is made fresh for the lookup.
        if (Canvas* canvas = rect->canvas()) canvas->EnsureLayout(true);
        screen = rect->ScreenCenter();
        return true;
    }
    const Camera* camera = Camera::main();
    if (!camera) return false;
    screen = camera->WorldToScreenPoint(o->transform().position());
    return true;
}

bool ScriptPlayer::RunDue(double now, PlatformEvents& events) {
    const auto& actions = script_.actions();
    while (next_ < actions.size()) {
        const ScriptAction& a = actions[next_];
        if (a.time > now + kEarly) break;
        const bool needsFinger = a.usesFinger() || a.kind == ScriptAction::Kind::Pause;
        if (needsFinger && finger_ != Finger::Free) break;
        switch (a.kind) {
            case ScriptAction::Kind::Tap:
            case ScriptAction::Kind::Hold: {
                glm::vec2 p;
                if (!Locate(a, p)) {
                    if (a.within && now <= a.time + *a.within + kEarly) return true;  // keep waiting
                    Fail(a, "@" + a.name +
                                (a.within ? " did not become active within " + Script::Number(*a.within) + " s"
                                          : " is not in the scene or not active") +
                                " (at " + Script::Number(now) + " s)");
                    return false;
                }
                input_.MouseDown(p);
                if (a.kind == ScriptAction::Kind::Tap) {
                    input_.MouseUp(p);  // down in this frame, up in the next
                    finger_ = Finger::Tapped;
                } else {
                    finger_ = Finger::Held;
                    fingerAt_ = p;
                    releaseAt_ = now + a.seconds;
                }
                break;
            }
            case ScriptAction::Kind::Key:
                input_.KeyDown(a.scancode);  // held in this frame only
                input_.KeyUp(a.scancode);
                break;
            case ScriptAction::Kind::Pause:
                engine_->SetPaused(true);  // the pause save runs here
                if (!clock_) {
                    resumeAtReal_ = Script::RealSeconds() + a.seconds;
                    ++next_;
                    return true;
                }
                pausedSeconds_ += a.seconds;
                SetVirtualClock(now);
                engine_->SetPaused(false);
                break;
            case ScriptAction::Kind::Quit:
                events.quit = true;
                next_ = actions.size();  // nothing after a quit
                return true;
        }
        ++next_;
    }
    return true;
}

void ScriptPlayer::PollEvents(PlatformEvents& events) {
    if (!engine_ || failed() || finished()) return;  // done: the clock and the input are free again
    if (resumeAtReal_ >= 0.0) {
        if (Script::RealSeconds() < resumeAtReal_) return;
        resumeAtReal_ = -1.0;
        engine_->SetPaused(false);
    }
    const double now = Time::unscaledTime();
    if (clock_) SetVirtualClock(now);

    // The finger: a tap's release reaches the game in the frame after its press; a hold lets go
    // at its time. Either way the finger is free again in the frame after the release.
    switch (finger_) {
        case Finger::Tapped: finger_ = Finger::Released; break;
        case Finger::Released: finger_ = Finger::Free; break;
        case Finger::Held:
            if (now + kEarly >= releaseAt_) {
                input_.MouseUp(fingerAt_);
                finger_ = Finger::Released;
            }
            break;
        case Finger::Free: break;
    }

    if (!RunDue(now, events)) {
        engine_->Abort();
        return;
    }
    input_.BuildFrame(engine_->touches());
    input_.BuildKeys(engine_->keys());
}
