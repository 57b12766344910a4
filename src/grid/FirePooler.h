#pragma once
#include <string>
#include "grid/ObjectPooler.h"
#include "grid/PoolRef.h"

// Fire objects thrown by the napalm shells.
class FirePooler : public ObjectPooler {
public:
    static inline PoolRef<FirePooler> instance{"FirePooler"};
    std::string PoolName() const override { return instance.name(); }
};
