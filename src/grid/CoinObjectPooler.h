#pragma once
#include <string>
#include "grid/ObjectPooler.h"
#include "grid/PoolRef.h"

// Floating coin and damage labels (CoinText).
class CoinObjectPooler : public ObjectPooler {
public:
    static inline PoolRef<CoinObjectPooler> instance{"CoinObjectPooler"};
    std::string PoolName() const override { return instance.name(); }
};
