#pragma once
#include <cstdint>
#include <vector>

#include "platform/frame/Coroutine.h"
#include "platform/object/Routine.h"

class Component;

// Runs the timed routines of all components. Slots live in one array that is compacted at
// the end of the frame; resuming allocates nothing.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine, const char* name);
    void Stop(RoutineHandle handle);
    void Stop(Component* owner, const char* name);
    void StopAll(Component* owner);
    void StopEverything();

    // Frame step 4 (everything but end-of-frame waits) and step 8 (end-of-frame waits).
    void ResumeFrame(std::int64_t frame, double time, double realtime);
    void ResumeEndOfFrame(std::int64_t frame);
    void Compact();

    std::size_t activeCount() const;
    bool IsRunning(RoutineHandle handle) const;

    // Called by the awaiters through routine_detail::Suspend.
    void RecordWait(std::coroutine_handle<> leaf, RoutineWait kind, double seconds, bool (*pred)(void*), void* ctx);
    void RecordFinished();

    // The scheduler that is running a routine right now (the one whose awaiters record their
    // waits with it); null outside a routine.
    static RoutineScheduler* Resuming() { return resuming_; }

private:
    struct Slot {
        std::coroutine_handle<> root;
        std::coroutine_handle<> leaf;
        Component* owner;
        const char* name;
        std::uint32_t id;
        RoutineWait wait;
        double wakeAt;
        std::int64_t wakeFrame;  // earliest frame in which it may resume
        bool (*pred)(void*);
        void* predCtx;
        bool alive;
        bool running;
        bool stopRequested;
        bool finished;
    };
    void ResumeSlot(std::size_t index);
    void Kill(std::size_t index);

    static inline RoutineScheduler* resuming_ = nullptr;
    std::vector<Slot> slots_;
    std::int64_t frame_ = 0;
    std::uint32_t nextId_ = 1;
    std::size_t current_ = SIZE_MAX;  // slot being resumed
    bool inEndOfFramePhase_ = false;
    bool dirty_ = false;
};
