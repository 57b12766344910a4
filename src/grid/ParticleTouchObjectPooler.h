#pragma once
#include <string>
#include "grid/ObjectPooler.h"
#include "grid/PoolRef.h"

// Markers shown where the player touches or drags.
class ParticleTouchObjectPooler : public ObjectPooler {
public:
    static inline PoolRef<ParticleTouchObjectPooler> instance{"ParticleTouchObjectPooler"};
    std::string PoolName() const override { return instance.name(); }
};
