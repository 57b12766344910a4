#pragma once
#include <string>
#include "grid/ObjectPooler.h"
#include "grid/PoolRef.h"

// Burning patches left where the napalm fire lands.
class FireDropPooler : public ObjectPooler {
public:
    static inline PoolRef<FireDropPooler> instance{"FireDropPooler"};
    std::string PoolName() const override { return instance.name(); }
};
