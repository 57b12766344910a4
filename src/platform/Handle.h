#pragma once
#include <memory>

#include "platform/Object.h"

// A weak reference to a game object or component that may be destroyed. It reads as null
// once the object is gone (at the end of the frame in which Destroy was called), so game code
// can keep one across frames safely. Copying never allocates.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object) {
            ptr_ = object;
            alive_ = static_cast<const Object*>(object)->lifeToken();
        }
    }
    template <class U>
    Handle(const Handle<U>& other) : ptr_(other.ptr_), alive_(other.alive_) {}

    T* Get() const { return (alive_ && *alive_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        ptr_ = nullptr;
        alive_.reset();
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    template <class U>
    friend class Handle;
    T* ptr_ = nullptr;
    std::shared_ptr<bool> alive_;
};
