#pragma once
#include <string>
#include "grid/NamedObjectPooler.h"
#include "grid/PoolRef.h"

// Item effects, handed out by name. The base template (pooledObject) is the one of
// "item2_particle_split"; the others have a template each. Initial copies: 2 split,
// 2 item1, 4 item2, 5 item3, 7 item4, 4 item5, 1 item6, 1 item8.
class ParticleObjectPooler : public NamedObjectPooler {
public:
    static inline PoolRef<ParticleObjectPooler> instance{"ParticleObjectPooler"};
    std::string PoolName() const override { return instance.name(); }

    // Templates outlive every scene: plain pointers.
    const Template* item1Particle = nullptr;
    const Template* item2Particle = nullptr;
    const Template* item3Particle = nullptr;
    const Template* item4Particle = nullptr;
    const Template* item5Particle = nullptr;
    const Template* item6Particle = nullptr;
    const Template* item8Particle = nullptr;

    void Awake() override;

    // Switches a shown effect (none: nothing) off after `seconds`, for the effects whose
    // particles would outlast their moment. The timer's target is the effect itself, so the
    // timer dies with it.
    static void SwitchOffAfter(GameObject* effect, float seconds);

protected:
    std::span<const NamedCount> InitialCounts() const override;
    const Template* TemplateFor(std::string_view name) const override;
};
