#include "grid/ParticleObjectPooler.h"

#include "platform/object/GameObject.h"
#include "platform/tween/Tweens.h"

void ParticleObjectPooler::Awake() {
    // Unlike the block effects, the pool is registered only once its copies exist.
    CreatePool();
    Register();
}

void ParticleObjectPooler::SwitchOffAfter(GameObject* effect, float seconds) {
    // The callback runs long after this call has returned, so it captures the pointer by value.
    if (effect) Tweens::Delay(seconds, effect).OnComplete([effect] { effect->SetActive(false); });
}

std::span<const NamedObjectPooler::NamedCount> ParticleObjectPooler::InitialCounts() const {
    // Static because the returned span only points at the table, which must outlive the call.
    static constexpr NamedCount kInitial[] = {
        {"item2_particle_split", 2}, {"item1_particle", 2}, {"item2_particle", 4}, {"item3_particle", 5},
        {"item4_particle", 7},       {"item5_particle", 4}, {"item6_particle", 1}, {"item8_particle", 1},
    };
    return kInitial;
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
    // A name outside the list has no template.
    return nullptr;
}
