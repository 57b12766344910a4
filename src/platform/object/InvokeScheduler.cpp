#include "platform/object/InvokeScheduler.h"

#include <algorithm>

#include "platform/object/Component.h"

namespace {
// A repeating call that fell behind fires at most this often in one frame.
constexpr int kMaxCatchUp = 64;
constexpr double kEpsilon = 1e-6;
}  // namespace

InvokeScheduler::InvokeScheduler() { entries_.reserve(512); }

void InvokeScheduler::Schedule(Component* owner, const InvokeKey& key, Thunk thunk, double due, double interval) {
    entries_.push_back({owner, key, thunk, due, interval, true});
    owner->invokeCount_++;
}

void InvokeScheduler::Cancel(Component* owner, const InvokeKey* key) {
    for (Entry& e : entries_) {
        if (!e.alive || e.owner != owner || (key && !(e.key == *key))) continue;
        e.alive = false;
        owner->invokeCount_--;
        dirty_ = true;
    }
}

bool InvokeScheduler::IsScheduled(const Component* owner, const InvokeKey* key) const {
    for (const Entry& e : entries_)
        if (e.alive && e.owner == owner && (!key || e.key == *key)) return true;
    return false;
}

void InvokeScheduler::Fire(double now) {
    // Calls scheduled while firing wait for the next frame.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (int round = 0; round < kMaxCatchUp; ++round) {
            Entry& e = entries_[i];
            if (!e.alive || e.due > now + kEpsilon) break;
            Component* owner = e.owner;
            InvokeKey key = e.key;
            Thunk thunk = e.thunk;
            if (e.interval < 0.0) {
                e.alive = false;
                owner->invokeCount_--;
                dirty_ = true;
            } else {
                e.due += e.interval > 0.0 ? e.interval : 1e-9;
            }
            thunk(owner, key);  // may schedule (entries_ can grow) or cancel
            if (entries_[i].interval <= 0.0) break;
        }
    }
}

void InvokeScheduler::Compact() {
    if (!dirty_) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.alive; }),
                   entries_.end());
    dirty_ = false;
}

void InvokeScheduler::Clear() {
    for (Entry& e : entries_)
        if (e.alive) e.owner->invokeCount_--;
    entries_.clear();
    dirty_ = false;
}
