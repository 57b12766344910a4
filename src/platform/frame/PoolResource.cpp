#include "platform/frame/PoolResource.h"

#if !__has_include(<memory_resource>)
#include <new>

namespace pools {
namespace {
constexpr std::size_t Step = 16;
constexpr std::size_t Largest = 1024;
bool pooled(std::size_t bytes, std::size_t align) { return bytes <= Largest && align <= Step; }
std::size_t sizeClass(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / Step; }
}  // namespace

UnsynchronizedPool::~UnsynchronizedPool() {
    for (auto& list : free_)
        for (void* p : list) ::operator delete(p);
}

void* UnsynchronizedPool::do_allocate(std::size_t bytes, std::size_t align) {
    if (!pooled(bytes, align)) return ::operator new(bytes, std::align_val_t(align));
    const std::size_t c = sizeClass(bytes);
    if (c < free_.size() && !free_[c].empty()) {
        void* p = free_[c].back();
        free_[c].pop_back();
        return p;
    }
    return ::operator new((c + 1) * Step);
}

void UnsynchronizedPool::do_deallocate(void* p, std::size_t bytes, std::size_t align) {
    if (!pooled(bytes, align)) {
        ::operator delete(p, std::align_val_t(align));
        return;
    }
    const std::size_t c = sizeClass(bytes);
    if (c >= free_.size()) free_.resize(c + 1);
    free_[c].push_back(p);
}
}  // namespace pools
#endif
