#include "grid/ParticleNormalBlockDestroyPooler.h"

#include "platform/GameObject.h"

ParticleNormalBlockDestroyPooler* ParticleNormalBlockDestroyPooler::instance = nullptr;

namespace {
struct NamedCount {
    const char* name;
    int count;
};
constexpr NamedCount kInitial[] = {{"normal_particle", 2}, {"static_particle", 2}, {"bonus_particle", 2}};
}  // namespace

void ParticleNormalBlockDestroyPooler::Awake() {
    instance = this;
    CreatePool();
}

void ParticleNormalBlockDestroyPooler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

const Template* ParticleNormalBlockDestroyPooler::TemplateFor(std::string_view name) const {
    if (name == "normal_particle") return normalParticle;
    if (name == "static_particle") return staticParticle;
    if (name == "bonus_particle") return bonusParticle;
    return nullptr;
}

void ParticleNormalBlockDestroyPooler::CreatePool() {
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

GameObject* ParticleNormalBlockDestroyPooler::GetPooledObject(std::string_view name) {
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
