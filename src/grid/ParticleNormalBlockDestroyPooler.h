#pragma once
#include <string>
#include "grid/NamedObjectPooler.h"
#include "grid/PoolRef.h"

// Block destruction effects, handed out by name: "normal_particle" (a block destroyed by a
// hit), "static_particle" (a block cleared with the grid) and "bonus_particle" (a bonus block
// cleared). Each name has its own template; the pool starts with two copies of each.
class ParticleNormalBlockDestroyPooler : public NamedObjectPooler {
public:
    static inline PoolRef<ParticleNormalBlockDestroyPooler> instance{"ParticleNormalBlockDestroyPooler"};
    std::string PoolName() const override { return instance.name(); }

    // Templates outlive every scene: plain pointers.
    const Template* normalParticle = nullptr;
    const Template* staticParticle = nullptr;
    const Template* bonusParticle = nullptr;

protected:
    std::span<const NamedCount> InitialCounts() const override;
    const Template* TemplateFor(std::string_view name) const override;
};
