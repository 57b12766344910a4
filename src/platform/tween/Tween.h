#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/tween/Ease.h"

class GameObject;

enum class LoopType { Restart, Yoyo, Incremental };

// A handle to a running tween or sequence. Setters return the handle for chaining; all are
// no-ops once the tween is gone (completed or killed), so a stale handle is harmless.
//
//   Tweens::LocalMoveX(obj, x - 138.6f, 3.0f).SetDelay(0.5f).OnStart(...).OnComplete(...);
//
// Default: out-quad easing, one loop, scaled time, starts on the next frame's tween step.
class Tween {
public:
    Tween() = default;
    Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // loops: -1 forever. Incremental adds the change of each loop to the next.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetId(std::string id);
    // Ties the tween to an object: killed by Kill(target) and stopped silently when the
    // object is destroyed or no longer active.
    Tween& SetTarget(GameObject* target);
    // The end value is an offset from the value at start.
    Tween& SetRelative(bool relative = true);
    // Runs on unscaled time (ignores Time::timeScale).
    Tween& SetUnscaled(bool unscaled = true);
    Tween& OnStart(std::function<void()> fn);     // once, when it starts after its delay
    Tween& OnComplete(std::function<void()> fn);  // once, when the last loop ends
    Tween& OnUpdate(std::function<void()> fn);    // after every advance

    // complete: jump to the end values first and run OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    bool IsActive() const;   // exists, not finished, not killed
    bool IsPlaying() const;  // active and past its delay
    float Duration() const;  // one loop, without delay
    float Elapsed() const;   // time since creation, delay included

    std::uint32_t index() const { return index_; }
    std::uint32_t generation() const { return generation_; }
    explicit operator bool() const { return IsActive(); }

protected:
    std::uint32_t index_ = UINT32_MAX;
    std::uint32_t generation_ = 0;
};
