#pragma once
#include "grid/ObjectPooler.h"

// Split effects (kept for the scene; nothing takes from it).
class ParticleSplitPooler : public ObjectPooler {
public:
    static ParticleSplitPooler* instance;

    void Awake() override;
    void OnDestroy() override;
};
