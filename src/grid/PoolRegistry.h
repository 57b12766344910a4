#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/object/Handle.h"

class ObjectPooler;

// Every pool of the running scene by its pool name, handed out as handles. A pool registers
// itself when it wakes and leaves when it is destroyed (a handle to a pool gone without that
// reads as null anyway); under one name the last pool to register wins, and a pool that leaves
// takes only its own entries away. The pools the game calls by class reach theirs through
// PoolRef (their `instance`).
class PoolRegistry {
public:
    static void Register(std::string_view name, ObjectPooler& pool);
    // Every name the pool is registered under.
    static void Unregister(const ObjectPooler& pool);
    // Null when no live pool has that name.
    static Handle<ObjectPooler> Find(std::string_view name);
    // Changes whenever a pool registers or leaves (PoolRef caches its pool until then).
    static std::uint64_t generation();
};
