#include "platform/object/Component.h"

#include <cstdlib>

#include "platform/object/Engine.h"
#include "platform/frame/Log.h"
#include "platform/frame/Time.h"
#include "platform/object/World.h"

Component::Component() : owner_(GameObject::ConstructingOwner()) {
    if (!owner_) {
        Log::Error("A component must be created with GameObject::AddComponent");
        std::abort();
    }
}

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    owner_->world().ApplyEnabledChange(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine, const char* name) {
    if (!routine) return {};
    if (!owner_->activeInHierarchy() || destroyed_) {
        Log::Error("Coroutine couldn't be started because the game object '" + owner_->name() + "' is inactive!");
        return {};
    }
    return owner_->world().engine().routines().Start(this, std::move(routine), name);
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (handle) owner_->world().engine().routines().Stop(handle);
}

void Component::StopCoroutine(const char* name) {
    if (name && routineCount_ > 0) owner_->world().engine().routines().Stop(this, name);
}

void Component::StopAllCoroutines() {
    if (routineCount_ > 0) owner_->world().engine().routines().StopAll(this);
}

void Component::ScheduleInvoke(const InvokeKey& key, InvokeScheduler::Thunk thunk, double delay, double interval) {
    if (destroyed_) return;
    owner_->world().engine().invokes().Schedule(this, key, thunk, Time::time() + delay, interval);
}

void Component::CancelInvokeKey(const InvokeKey& key) {
    if (invokeCount_ > 0) owner_->world().engine().invokes().Cancel(this, &key);
}

void Component::CancelInvoke() {
    if (invokeCount_ > 0) owner_->world().engine().invokes().Cancel(this, nullptr);
}

bool Component::IsInvokingKey(const InvokeKey& key) const {
    return invokeCount_ > 0 && owner_->world().engine().invokes().IsScheduled(this, &key);
}

bool Component::IsInvoking() const { return invokeCount_ > 0; }
