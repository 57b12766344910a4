#include "grid/NamedObjectPooler.h"

#include <string>

#include "platform/object/GameObject.h"

void NamedObjectPooler::CreatePool() {
    pooledObjects.clear();
    for (const NamedCount& n : InitialCounts()) {
        for (int i = 0; i < n.count; ++i) {
            if (GameObject* copy = CreateCopy(TemplateFor(n.name))) {
                // GetPooledObject matches on this name; without it the copy would never be found
                // again.
                copy->SetName(n.name);
                pooledObjects.push_back(copy);
            }
        }
    }
    // The search loop runs up to this count, so it must equal the list size.
    pooledAmount = static_cast<int32_t>(pooledObjects.size());
}

GameObject* NamedObjectPooler::ShowAt(std::string_view name, const glm::vec3& position) {
    return Show(GetPooledObject(name), position);
}

GameObject* NamedObjectPooler::GetPooledObject(std::string_view name) {
    for (int32_t i = 0; i < pooledAmount; ++i) {
        GameObject* o = pooledObjects[i];
        if (!o->activeInHierarchy() && o->name() == name) return o;
    }
    const Template* tpl = TemplateFor(name);
    if (!tpl) return nullptr;
    GameObject* copy = CreateCopy(tpl);
    if (!copy) return nullptr;
    copy->SetName(std::string(name));
    pooledObjects.push_back(copy);
    ++pooledAmount;
    return copy;
}
