#include "grid/ParticleObjectPooler.h"

#include "platform/GameObject.h"

ParticleObjectPooler* ParticleObjectPooler::instance = nullptr;

namespace {
struct NamedCount {
    const char* name;
    int count;
};
constexpr NamedCount kInitial[] = {
    {"item2_particle_split", 2}, {"item1_particle", 2}, {"item2_particle", 4}, {"item3_particle", 5},
    {"item4_particle", 7},       {"item5_particle", 4}, {"item6_particle", 1}, {"item8_particle", 1},
};
}  // namespace

void ParticleObjectPooler::Awake() {
    CreatePool();
    instance = this;
}

void ParticleObjectPooler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

const Template* ParticleObjectPooler::TemplateFor(std::string_view name) const {
    if (name == "item2_particle_split") return pooledObject;
    if (name == "item1_particle") return item1Particle;
    if (name == "item2_particle") return item2Particle;
    if (name == "item3_particle") return item3Particle;
    if (name == "item4_particle") return item4Particle;
    if (name == "item5_particle") return item5Particle;
    if (name == "item6_particle") return item6Particle;
    if (name == "item8_particle") return item8Particle;
    return nullptr;
}

void ParticleObjectPooler::CreatePool() {
    pooledObjects.clear();
    for (const NamedCount& n : kInitial) {
        for (int i = 0; i < n.count; ++i) {
            if (GameObject* copy = CreateCopy(TemplateFor(n.name))) {
                copy->SetName(n.name);
                pooledObjects.push_back(copy);
            }
        }
    }
    pooledAmount = static_cast<int32_t>(pooledObjects.size());
}

GameObject* ParticleObjectPooler::GetPooledObject(std::string_view name) {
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
