#include "grid/PoolRegistry.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "grid/ObjectPooler.h"

namespace {
struct Entry {
    std::string name;
    Handle<ObjectPooler> pool;
};
// A dozen pools: a list searched in order is all it takes.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
std::uint64_t g_generation = 1;
}  // namespace

void PoolRegistry::Register(std::string_view name, ObjectPooler& pool) {
    std::vector<Entry>& entries = Entries();
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
    if (it != entries.end())
        it->pool = &pool;
    else
        entries.push_back({std::string(name), &pool});
    ++g_generation;
}

void PoolRegistry::Unregister(const ObjectPooler& pool) {
    std::vector<Entry>& entries = Entries();
    // Entries of pools already gone go too.
    std::erase_if(entries, [&](const Entry& e) { return !e.pool || e.pool.Get() == &pool; });
    ++g_generation;
}

Handle<ObjectPooler> PoolRegistry::Find(std::string_view name) {
    for (const Entry& e : Entries())
        if (e.name == name) return e.pool;
    return nullptr;
}

std::uint64_t PoolRegistry::generation() { return g_generation; }
