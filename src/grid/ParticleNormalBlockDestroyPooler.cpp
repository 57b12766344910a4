#include "grid/ParticleNormalBlockDestroyPooler.h"

std::span<const NamedObjectPooler::NamedCount> ParticleNormalBlockDestroyPooler::InitialCounts() const {
    // Static, because the returned span only points at this array.
    static constexpr NamedCount kInitial[] = {{"normal_particle", 2}, {"static_particle", 2}, {"bonus_particle", 2}};
    return kInitial;
}

const Template* ParticleNormalBlockDestroyPooler::TemplateFor(std::string_view name) const {
    if (name == "normal_particle") return normalParticle;
    if (name == "static_particle") return staticParticle;
    if (name == "bonus_particle") return bonusParticle;
    return nullptr;
}
