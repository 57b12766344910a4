#pragma once
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/object/EngineTweens.h"
#include "platform/tween/TweenData.h"

class GameObject;

// Owns every tween of an engine and advances them in the frame's tween step. Slots are kept in
// a deque (stable addresses while callbacks create tweens) and reused through a free list, so
// steady play allocates nothing.
class TweenManager : public EngineTweens {
public:
    TweenManager();
    ~TweenManager() override;

    static TweenManager* Current();

    // A fresh slot, alive and top-level. Returned by index; the handle checks the generation.
    std::uint32_t Create(TweenKind kind);
    TweenData* Get(std::uint32_t index, std::uint32_t generation);
    TweenData& Slot(std::uint32_t index) { return slots_[index]; }

    void Advance(float scaledDelta, float unscaledDelta) override;
    void Kill(std::uint32_t index, bool complete);
    int KillById(std::string_view id, bool complete);
    int KillByTarget(const GameObject* target, bool complete);
    int KillAll(bool complete) override;
    bool AnyWithId(std::string_view id) const;
    bool AnyWithTarget(const GameObject* target) const;
    int activeCount() const;

    // Moves a tween under a sequence (it stops being played on its own).
    void Adopt(std::uint32_t sequence, std::uint32_t child, double at);

private:
    static constexpr std::size_t kItemsKept = 4;
    // Sets the tween to its state at local time t (delay included). Returns true when it
    // reached its end.
    bool GotoTime(std::uint32_t index, double t);
    bool GotoSequence(std::uint32_t index, double t);
    void PlayItems(std::uint32_t index, double local);
    void CaptureStart(TweenData& d);
    void Apply(TweenData& d, float eased, int loopIndex);
    bool TargetGone(const TweenData& d) const;
    bool TargetInactive(const TweenData& d) const;
    void Release(std::uint32_t index);
    void FinishKill(std::uint32_t index, bool complete);

    std::deque<TweenData> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> pendingRelease_;
    bool advancing_ = false;
};
