#include "platform/Routine.h"

#include <exception>

#include "platform/Log.h"
#include "platform/RoutineScheduler.h"

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(handle_type h) noexcept {
    if (auto next = h.promise().continuation) return next;
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->RecordFinished();
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Game code does not use exceptions for control flow; one escaping a routine is a bug.
    Log::Error("An exception escaped a timed routine");
    std::terminate();
}

namespace routine_detail {
void Suspend(std::coroutine_handle<> leaf, RoutineWait kind, double seconds, bool (*pred)(void*), void* ctx) {
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->RecordWait(leaf, kind, seconds, pred, ctx);
}
}  // namespace routine_detail
