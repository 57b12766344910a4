#include "platform/object/Object.h"

#include <limits>

#include "platform/frame/Assert.h"

Object::Object() {
    ObjectTable& t = Table();
    if (t.free.empty()) {
        index_ = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    } else {
        index_ = t.free.back();
        t.free.pop_back();
    }
    Slot& s = t.slots[index_];
    generation_ = ++s.generation;  // 1 for a new slot, never 0
    s.object = this;
}

Object::~Object() {
    ObjectTable& t = Table();
    Slot& s = t.slots[index_];
    IB_ASSERT(s.object == this && s.generation == generation_, "an object's table slot was taken by another");
    s.object = nullptr;
    // Old handles hold generation_; the next object in this slot gets generation_ + 1. A slot
    // whose generation is spent is retired rather than ever matching an old handle again.
    if (s.generation == std::numeric_limits<std::uint32_t>::max()) return;
    t.free.push_back(index_);
}
