#pragma once
// The memory pools the engine's hot tables and routine frames use: std::pmr's, or, where the
// standard library has only part of it (the browser build's), a small pool of ours with the
// same interface over the same polymorphic allocators.
#if __has_include(<memory_resource>)
#include <memory_resource>
#include <unordered_map>

namespace pools {
using std::pmr::unordered_map;
using UnsynchronizedPool = std::pmr::unsynchronized_pool_resource;
}  // namespace pools
#else
#include <cstddef>
#include <experimental/memory_resource>
#include <experimental/unordered_map>
#include <vector>

namespace pools {
using std::experimental::pmr::unordered_map;

// Keeps freed blocks in one free list per 16-byte size class up to 1 KiB and hands them out
// again; bigger blocks go to the heap. Not thread-safe, as the standard's unsynchronized one.
class UnsynchronizedPool : public std::experimental::pmr::memory_resource {
public:
    UnsynchronizedPool() = default;
    UnsynchronizedPool(const UnsynchronizedPool&) = delete;
    UnsynchronizedPool& operator=(const UnsynchronizedPool&) = delete;
    ~UnsynchronizedPool() override;

private:
    void* do_allocate(std::size_t bytes, std::size_t align) override;
    void do_deallocate(void* p, std::size_t bytes, std::size_t align) override;
    bool do_is_equal(const std::experimental::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    std::vector<std::vector<void*>> free_;
};
}  // namespace pools
#endif
