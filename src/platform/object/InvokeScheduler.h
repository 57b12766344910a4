#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

class Component;

// A member function pointer reduced to its bytes: the "name" of a scheduled call.
struct InvokeKey {
    alignas(8) unsigned char bytes[16] = {};

    template <class T>
    static InvokeKey Of(void (T::*method)()) {
        static_assert(sizeof(method) <= sizeof(InvokeKey::bytes));
        InvokeKey k;
        std::memcpy(k.bytes, &method, sizeof(method));
        return k;
    }
    friend bool operator==(const InvokeKey& a, const InvokeKey& b) {
        return std::memcmp(a.bytes, b.bytes, sizeof(a.bytes)) == 0;
    }
};

// Calls scheduled on components by member function: Invoke, InvokeRepeating. Fired in the
// routine step of the frame, on scaled time, in the order they were scheduled; a repeating
// call that fell behind catches up within the frame (bounded).
class InvokeScheduler {
public:
    using Thunk = void (*)(Component*, const InvokeKey&);

    InvokeScheduler();
    void Schedule(Component* owner, const InvokeKey& key, Thunk thunk, double due, double interval);
    void Cancel(Component* owner, const InvokeKey* key);  // null key: all of the owner
    bool IsScheduled(const Component* owner, const InvokeKey* key) const;
    void Fire(double now);
    void Compact();
    void Clear();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Component* owner;
        InvokeKey key;
        Thunk thunk;
        double due;
        double interval;  // < 0: once
        bool alive;
    };
    std::vector<Entry> entries_;
    bool dirty_ = false;
};
