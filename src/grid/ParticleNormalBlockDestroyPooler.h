#pragma once
#include <string_view>

#include "grid/ObjectPooler.h"

// Block destruction effects, handed out by name: "normal_particle" (a block destroyed by a
// hit), "static_particle" (a block cleared with the grid) and "bonus_particle" (a bonus block
// cleared). Each name has its own template; the pool starts with two copies of each.
class ParticleNormalBlockDestroyPooler : public ObjectPooler {
public:
    static ParticleNormalBlockDestroyPooler* instance;

    const Template* normalParticle = nullptr;
    const Template* staticParticle = nullptr;
    const Template* bonusParticle = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void CreatePool() override;

    using ObjectPooler::GetPooledObject;
    // The first free copy with that name (still inactive), a new one when all of that name
    // are in use, or null for a name the pool does not know.
    GameObject* GetPooledObject(std::string_view name);

private:
    const Template* TemplateFor(std::string_view name) const;
};
