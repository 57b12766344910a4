#include "platform/tween/Sequence.h"

#include <algorithm>

#include "platform/tween/TweenManager.h"

namespace {
TweenData* Data(std::uint32_t index, std::uint32_t generation) {
    TweenManager* m = TweenManager::Current();
    return m ? m->Get(index, generation) : nullptr;
}

// A tween can join one sequence once, and only while it has not started on its own.
bool Adoptable(const Tween& t) {
    TweenData* c = Data(t.index(), t.generation());
    return c && !c->nested && !c->started;
}
}  // namespace

Sequence& Sequence::Insert(float atTime, Tween t) {
    TweenData* s = Data(index_, generation_);
    if (!s || !Adoptable(t) || t.index() == index_) return *this;
    TweenManager::Current()->Adopt(index_, t.index(), std::max(0.0f, atTime));
    s->lastJoinAt = std::max(0.0f, atTime);
    return *this;
}

Sequence& Sequence::Append(Tween t) {
    TweenData* s = Data(index_, generation_);
    if (!s) return *this;
    return Insert(float(s->sequenceDuration), t);
}

Sequence& Sequence::Join(Tween t) {
    TweenData* s = Data(index_, generation_);
    if (!s) return *this;
    return Insert(float(s->lastJoinAt), t);
}

Sequence& Sequence::Prepend(Tween t) {
    TweenData* s = Data(index_, generation_);
    TweenData* c = Data(t.index(), t.generation());
    if (!s || !c || !Adoptable(t)) return *this;
    const double shift = c->LengthInSequence();
    for (SequenceItem& item : s->items) item.at += shift;
    s->sequenceDuration += shift;
    TweenManager::Current()->Adopt(index_, t.index(), 0.0);
    s->lastJoinAt = 0.0;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenData* s = Data(index_, generation_)) {
        s->lastJoinAt = s->sequenceDuration;
        s->sequenceDuration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenData* s = Data(index_, generation_)) {
        const double shift = std::max(0.0f, seconds);
        for (SequenceItem& item : s->items) item.at += shift;
        s->sequenceDuration += shift;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    TweenData* s = Data(index_, generation_);
    if (!s) return *this;
    return InsertCallback(float(s->sequenceDuration), std::move(fn));
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    if (TweenData* s = Data(index_, generation_)) {
        s->items.push_back({std::max(0.0, double(atTime)), UINT32_MAX, std::move(fn), false});
        s->itemsSorted = false;
        s->sequenceDuration = std::max(s->sequenceDuration, double(atTime));
    }
    return *this;
}
