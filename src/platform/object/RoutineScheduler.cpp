#include "platform/object/RoutineScheduler.h"

#include <algorithm>
#include <cstring>

#include "platform/object/Component.h"
#include "platform/frame/Log.h"
#include "platform/frame/Time.h"

namespace {
constexpr double kEpsilon = 1e-6;
}

RoutineScheduler::RoutineScheduler() { slots_.reserve(1024); }

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, const char* name) {
    auto h = routine.Release();
    if (!h) return {};
    Slot s{};
    s.root = h;
    s.leaf = h;
    s.owner = owner;
    s.name = name;
    s.id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    s.wait = RoutineWait::None;
    s.alive = true;
    slots_.push_back(s);
    owner->routineCount_++;
    RoutineHandle handle{s.id};
    ResumeSlot(slots_.size() - 1);
    return handle;
}

void RoutineScheduler::ResumeSlot(std::size_t index) {
    std::size_t previous = current_;
    current_ = index;
    slots_[index].running = true;
    slots_[index].wait = RoutineWait::None;
    std::coroutine_handle<> leaf = slots_[index].leaf;
    RoutineScheduler* outer = resuming_;
    resuming_ = this;
    leaf.resume();
    resuming_ = outer;
    current_ = previous;
    Slot& s = slots_[index];  // the array may have grown meanwhile
    s.running = false;
    if (s.finished || s.stopRequested || s.wait == RoutineWait::None) Kill(index);
}

void RoutineScheduler::Kill(std::size_t index) {
    Slot& s = slots_[index];
    if (!s.alive) return;
    if (s.running) {
        s.stopRequested = true;  // destroyed when it next suspends
        return;
    }
    s.alive = false;
    s.owner->routineCount_--;
    dirty_ = true;
    std::coroutine_handle<> root = s.root;
    s.root = {};
    s.leaf = {};
    root.destroy();
}

void RoutineScheduler::RecordWait(std::coroutine_handle<> leaf, RoutineWait kind, double seconds, bool (*pred)(void*),
                                  void* ctx) {
    if (current_ >= slots_.size()) {
        Log::Error("A timed routine waited outside the routine scheduler");
        return;
    }
    Slot& s = slots_[current_];
    s.leaf = leaf;
    s.wait = kind;
    s.pred = pred;
    s.predCtx = ctx;
    std::int64_t frame = Time::frameCount();
    s.wakeFrame = frame + 1;
    switch (kind) {
        case RoutineWait::Seconds: s.wakeAt = Time::time() + seconds; break;
        case RoutineWait::Realtime: s.wakeAt = Time::realtimeSinceStartup() + seconds; break;
        case RoutineWait::EndOfFrame: s.wakeFrame = inEndOfFramePhase_ ? frame + 1 : frame; break;
        default: break;
    }
}

void RoutineScheduler::RecordFinished() {
    if (current_ < slots_.size()) slots_[current_].finished = true;
}

void RoutineScheduler::ResumeFrame(std::int64_t frame, double time, double realtime) {
    frame_ = frame;
    const std::size_t n = slots_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Slot& s = slots_[i];
        if (!s.alive || s.running || s.stopRequested || frame < s.wakeFrame) continue;
        bool ready = false;
        switch (s.wait) {
            case RoutineWait::Seconds: ready = time + kEpsilon >= s.wakeAt; break;
            case RoutineWait::Realtime: ready = realtime + kEpsilon >= s.wakeAt; break;
            case RoutineWait::NextFrame: ready = true; break;
            case RoutineWait::Until: ready = s.pred(s.predCtx); break;
            case RoutineWait::EndOfFrame:
            case RoutineWait::None: break;
        }
        if (ready) ResumeSlot(i);
    }
}

void RoutineScheduler::ResumeEndOfFrame(std::int64_t frame) {
    inEndOfFramePhase_ = true;
    const std::size_t n = slots_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Slot& s = slots_[i];
        if (s.alive && !s.running && !s.stopRequested && s.wait == RoutineWait::EndOfFrame && frame >= s.wakeFrame)
            ResumeSlot(i);
    }
    inEndOfFramePhase_ = false;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].alive && slots_[i].id == handle.id) Kill(i);
}

void RoutineScheduler::Stop(Component* owner, const char* name) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.alive && s.owner == owner && s.name && std::strcmp(s.name, name) == 0) Kill(i);
    }
}

void RoutineScheduler::StopAll(Component* owner) {
    for (std::size_t i = 0; i < slots_.size() && owner->routineCount_ > 0; ++i)
        if (slots_[i].alive && slots_[i].owner == owner) Kill(i);
}

void RoutineScheduler::StopEverything() {
    for (std::size_t i = 0; i < slots_.size(); ++i) Kill(i);
}

void RoutineScheduler::Compact() {
    if (!dirty_ || current_ != SIZE_MAX) return;
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.alive; }), slots_.end());
    dirty_ = false;
}

std::size_t RoutineScheduler::activeCount() const {
    std::size_t n = 0;
    for (const Slot& s : slots_)
        if (s.alive && !s.stopRequested) ++n;
    return n;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const Slot& s : slots_)
        if (s.alive && !s.stopRequested && s.id == handle.id) return true;
    return false;
}
