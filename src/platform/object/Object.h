#pragma once
#include <cstdint>
#include <vector>

// Base of everything in a scene that can be destroyed while others still point at it
// (game objects and components). Each live object owns a slot of the object table: an index
// and the slot's generation. A Handle<T> keeps only that pair and resolves it through the
// table, so it turns null the moment the object's memory goes away, even when the slot has
// since been given to a new object (the generation moved on).
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint32_t handleIndex() const { return index_; }
    std::uint32_t handleGeneration() const { return generation_; }

    // The live object in that slot with that generation, or null (generation 0 is never live).
    static Object* Resolve(std::uint32_t index, std::uint32_t generation) {
        const std::vector<Slot>& slots = Table().slots;
        if (index >= slots.size()) return nullptr;
        const Slot& s = slots[index];
        return s.generation == generation ? s.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    struct ObjectTable {
        std::vector<Slot> slots;
        std::vector<std::uint32_t> free;  // slots without an object, reused last-freed first
    };
    // One table for the process (the engine runs on one thread). Never destroyed, so objects
    // that outlive static destruction order still find it.
    static ObjectTable& Table() {
        static ObjectTable* table = new ObjectTable;
        return *table;
    }

    std::uint32_t index_;
    std::uint32_t generation_;
};
