#pragma once
#include <string>
#include "grid/ObjectPooler.h"
#include "grid/PoolRef.h"

// Shell impact effects.
class ParticleBulletHit : public ObjectPooler {
public:
    static inline PoolRef<ParticleBulletHit> instance{"ParticleBulletHit"};
    std::string PoolName() const override { return instance.name(); }
};
