#pragma once
#include <span>
#include <string_view>

#include "grid/ObjectPooler.h"

// A pool of copies of several templates, told apart by name: every copy is named after the
// template it came from. A derived pool lists its names with their initial counts and maps
// each name to its template.
class NamedObjectPooler : public ObjectPooler {
public:
    // Builds the initial copies, name by name in the order of InitialCounts().
    void CreatePool() override;

    using ObjectPooler::GetPooledObject;
    // The first free copy with that name (still inactive), a new one when all of that name
    // are in use, or null for a name the pool does not know.
    GameObject* GetPooledObject(std::string_view name);
    using ObjectPooler::ShowAt;
    // A free copy with that name switched on at a world position; null when there is none.
    GameObject* ShowAt(std::string_view name, const glm::vec3& position);

protected:
    struct NamedCount {
        const char* name;
        int count;
    };
    virtual std::span<const NamedCount> InitialCounts() const = 0;
    // Null for a name the pool does not know.
    virtual const Template* TemplateFor(std::string_view name) const = 0;
};
