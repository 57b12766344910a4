#pragma once
#include "grid/NamedObjectPooler.h"
#include "platform/object/SceneInstance.h"

// Block destruction effects, handed out by name: "normal_particle" (a block destroyed by a
// hit), "static_particle" (a block cleared with the grid) and "bonus_particle" (a bonus block
// cleared). Each name has its own template; the pool starts with two copies of each.
class ParticleNormalBlockDestroyPooler : public SceneInstance<ParticleNormalBlockDestroyPooler, NamedObjectPooler> {
public:
    const Template* normalParticle = nullptr;
    const Template* staticParticle = nullptr;
    const Template* bonusParticle = nullptr;

    void Awake() override;

protected:
    std::span<const NamedCount> InitialCounts() const override;
    const Template* TemplateFor(std::string_view name) const override;
};
