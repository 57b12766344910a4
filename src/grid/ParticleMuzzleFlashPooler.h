#pragma once
#include <string>
#include "grid/ObjectPooler.h"
#include "grid/PoolRef.h"

// Muzzle flashes of both guns.
class ParticleMuzzleFlashPooler : public ObjectPooler {
public:
    static inline PoolRef<ParticleMuzzleFlashPooler> instance{"ParticleMuzzleFlashPooler"};
    std::string PoolName() const override { return instance.name(); }
};
