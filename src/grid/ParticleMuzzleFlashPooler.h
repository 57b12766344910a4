#pragma once
#include "grid/ObjectPooler.h"

// Muzzle flashes of both guns.
class ParticleMuzzleFlashPooler : public ObjectPooler {
public:
    static ParticleMuzzleFlashPooler* instance;

    void Awake() override;
    void OnDestroy() override;
};
