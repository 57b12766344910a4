#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/frame/Coroutine.h"

// A timed routine: a C++20 coroutine owned by a component and resumed by the frame loop.
//
//   Routine Blink() {
//       while (true) {
//           co_await Wait(0.5f);          // scaled game time
//           co_await WaitRealtime(1.0f);  // real time, ignores the time scale and pauses of it
//           co_await NextFrame();
//           co_await EndOfFrame();        // after rendering, before deferred destroys
//           co_await Until([&] { return ready; });
//           co_await OtherRoutine();      // runs a nested routine to its end
//       }
//   }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first wait when started. Waits resume no earlier than the
// next frame (end of frame: later in the same frame). Deactivating or destroying the owner
// stops the routine; its frame is destroyed at its current suspension point.
class Routine {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(handle_type h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        // Frames come from a pool that keeps freed blocks by size: a routine started on every
        // activation of a pooled object allocates nothing once the pool has grown.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    // Awaiting a routine from another runs it as part of the caller.
    struct NestedAwaiter {
        handle_type child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };

    Routine() = default;
    explicit Routine(handle_type h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    handle_type Release() { return std::exchange(handle_, {}); }
    NestedAwaiter operator co_await() && noexcept { return {handle_}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    handle_type handle_;
};

// Identifies a started routine for StopCoroutine. Zero is "none".
struct RoutineHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// What a suspended routine waits for. The awaiters below write it into the scheduler's slot of
// the routine being resumed.
enum class RoutineWait : std::uint8_t { None, Seconds, Realtime, NextFrame, EndOfFrame, Until };

namespace routine_detail {
// Records the wait of the routine that is suspending; defined by the scheduler.
void Suspend(std::coroutine_handle<> leaf, RoutineWait kind, double seconds, bool (*pred)(void*), void* ctx);
}  // namespace routine_detail

struct WaitAwaiter {
    RoutineWait kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept {
        routine_detail::Suspend(h, kind, seconds, nullptr, nullptr);
    }
    void await_resume() const noexcept {}
};

template <class Pred>
struct UntilAwaiter {
    Pred pred;
    static bool Call(void* self) { return static_cast<UntilAwaiter*>(self)->pred(); }
    bool await_ready() { return pred(); }
    void await_suspend(std::coroutine_handle<> h) noexcept {
        routine_detail::Suspend(h, RoutineWait::Until, 0.0, &UntilAwaiter::Call, this);
    }
    void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double seconds) { return {RoutineWait::Seconds, seconds}; }
inline WaitAwaiter WaitRealtime(double seconds) { return {RoutineWait::Realtime, seconds}; }
inline WaitAwaiter NextFrame() { return {RoutineWait::NextFrame, 0.0}; }
inline WaitAwaiter EndOfFrame() { return {RoutineWait::EndOfFrame, 0.0}; }
// The predicate is checked once per frame, in the routine step, until it holds. A predicate
// that already holds does not suspend at all.
template <class Pred>
UntilAwaiter<Pred> Until(Pred pred) {
    return {std::move(pred)};
}
