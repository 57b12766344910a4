#include "platform/object/Routine.h"

#include <cstddef>
#include <exception>

#include "platform/frame/Log.h"
#include "platform/frame/PoolResource.h"
#include "platform/object/RoutineScheduler.h"

namespace {
// Routines live on the engine's thread. The pool is never destroyed, so a frame freed during
// static destruction still has somewhere to go.
pools::UnsynchronizedPool& FramePool() {
    static auto* pool = new pools::UnsynchronizedPool();
    return *pool;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    return FramePool().allocate(size, alignof(std::max_align_t));
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    FramePool().deallocate(frame, size, alignof(std::max_align_t));
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(handle_type h) noexcept {
    if (auto next = h.promise().continuation) return next;
    if (RoutineScheduler* s = RoutineScheduler::Resuming()) s->RecordFinished();
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Game code does not use exceptions for control flow; one escaping a routine is a bug.
    Log::Error("An exception escaped a timed routine");
    std::terminate();
}

namespace routine_detail {
void Suspend(std::coroutine_handle<> leaf, RoutineWait kind, double seconds, bool (*pred)(void*), void* ctx) {
    if (RoutineScheduler* s = RoutineScheduler::Resuming()) s->RecordWait(leaf, kind, seconds, pred, ctx);
}
}  // namespace routine_detail
