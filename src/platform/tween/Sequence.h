#pragma once
#include <functional>

#include "platform/tween/Tween.h"

// A timeline of tweens, callbacks and intervals, built right after creation:
//
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::Scale(obj, 0.5f, 0.2f));
//   s.Join(Tweens::Move(obj, up, 0.2f));          // starts with the previous step
//   s.Append(Tweens::Move(obj, target, 0.5f));
//   s.Insert(0.35f, Tweens::Scale(obj, 0.0f, 0.1f));
//   s.AppendCallback([] { ... });
//   s.OnComplete([] { ... });
//
// Tweens placed in a sequence are played by it; each captures its start value when the
// sequence reaches it. A tween's own delay shifts it within the sequence.
class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence(std::uint32_t index, std::uint32_t generation) : Tween(index, generation) {}

    Sequence& Append(Tween t);
    Sequence& Join(Tween t);  // at the start of the last appended/joined step
    Sequence& Insert(float atTime, Tween t);
    Sequence& Prepend(Tween t);  // shifts everything placed so far
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);
};
