#pragma once
#include <string>
#include "grid/ObjectPooler.h"
#include "grid/PoolRef.h"

// Rising-arrow effect on an upgrade button.
class UpgradeLevelArrowPooler : public ObjectPooler {
public:
    static inline PoolRef<UpgradeLevelArrowPooler> instance{"UpgradeLevelArrowPooler"};
    std::string PoolName() const override { return instance.name(); }
};
