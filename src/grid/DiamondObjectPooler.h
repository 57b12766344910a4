#pragma once
#include <string>
#include <vector>

#include "grid/ObjectPooler.h"
#include "grid/PoolRef.h"

// Diamonds carried by diamond blocks and flown to the top bar.
class DiamondObjectPooler : public ObjectPooler {
public:
    static inline PoolRef<DiamondObjectPooler> instance{"DiamondObjectPooler"};
    std::string PoolName() const override { return instance.name(); }

    std::vector<GameObject*>& GetListPooledObject() { return pooledObjects; }
    // Every diamond still shown goes back under the pool, switched off (level change).
    void DisableAllDiamond();
    // At least one diamond is active itself.
    bool AnyActive() const;
};
