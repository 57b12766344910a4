#pragma once

#include <cstdint>

#include "grid/PoolRegistry.h"
#include "platform/object/Handle.h"

// The pool registered under one name, as its own class T: the pools' `instance` and
// PoolerManager's pools are these. It reads as a T* (null without such a pool) and keeps the
// pool it found until the registry changes.
template <class T>
class PoolRef {
public:
    constexpr explicit PoolRef(const char* name) : name_(name) {}

    const char* name() const { return name_; }
    T* Get() const {
        const std::uint64_t now = PoolRegistry::generation();
        if (generation_ != now) {
            cached_ = dynamic_cast<T*>(PoolRegistry::Find(name_).Get());
            generation_ = now;
        }
        return cached_.Get();
    }
    T* operator->() const { return Get(); }
    operator T*() const { return Get(); }

private:
    const char* name_;
    mutable Handle<T> cached_;
    mutable std::uint64_t generation_ = 0;  // the registry's starts at 1
};
