#include "platform/tween/Tween.h"

#include "platform/object/GameObject.h"
#include "platform/tween/TweenManager.h"

namespace {
TweenData* Data(std::uint32_t index, std::uint32_t generation) {
    TweenManager* m = TweenManager::Current();
    return m ? m->Get(index, generation) : nullptr;
}
}  // namespace

Tween& Tween::SetDelay(float seconds) {
    if (TweenData* d = Data(index_, generation_)) d->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenData* d = Data(index_, generation_)) d->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenData* d = Data(index_, generation_)) {
        d->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        d->loopType = type;
    }
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (TweenData* d = Data(index_, generation_)) d->id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(GameObject* target) {
    if (TweenData* d = Data(index_, generation_)) {
        d->target = Handle<GameObject>(target);
        d->hasTarget = target != nullptr;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenData* d = Data(index_, generation_)) d->relative = relative;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (TweenData* d = Data(index_, generation_)) d->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (TweenData* d = Data(index_, generation_)) d->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenData* d = Data(index_, generation_)) d->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (TweenData* d = Data(index_, generation_)) d->onUpdate = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    TweenData* d = Data(index_, generation_);
    if (!d || d->finished) return;
    TweenManager::Current()->Kill(index_, complete);
}

bool Tween::IsActive() const {
    TweenData* d = Data(index_, generation_);
    return d && !d->finished;
}

bool Tween::IsPlaying() const {
    TweenData* d = Data(index_, generation_);
    return d && !d->finished && d->started;
}

float Tween::Duration() const {
    TweenData* d = Data(index_, generation_);
    return d ? float(d->LoopLength()) : 0.0f;
}

float Tween::Elapsed() const {
    TweenData* d = Data(index_, generation_);
    return d ? float(d->elapsed) : 0.0f;
}
