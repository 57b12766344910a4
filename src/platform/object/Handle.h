#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/object/Object.h"

// A weak reference to a game object or component that may be destroyed. It reads as null
// once the object is gone (at the end of the frame in which Destroy was called), so game code
// can keep one across frames safely. It is two numbers (the object's slot and generation,
// resolved through the object table): trivially copyable, 8 bytes, so a callback can hold one
// in its inline storage without allocating.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object) {
            const Object* o = object;
            index_ = o->handleIndex();
            generation_ = o->handleGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : index_(other.index_), generation_(other.generation_) {}

    T* Get() const { return static_cast<T*>(Object::Resolve(index_, generation_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    template <class U>
    friend class Handle;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;  // 0: empty, never matches a live object
};
