#pragma once
#include <string>
#include "grid/ObjectPooler.h"
#include "grid/PoolRef.h"

// Split effects (kept for the scene; nothing takes from it).
class ParticleSplitPooler : public ObjectPooler {
public:
    static inline PoolRef<ParticleSplitPooler> instance{"ParticleSplitPooler"};
    std::string PoolName() const override { return instance.name(); }
};
