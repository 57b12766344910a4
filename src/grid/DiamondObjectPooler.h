#pragma once
#include <vector>

#include "grid/ObjectPooler.h"
#include "platform/object/SceneInstance.h"

// Diamonds carried by diamond blocks and flown to the top bar.
class DiamondObjectPooler : public SceneInstance<DiamondObjectPooler, ObjectPooler> {
public:
    std::vector<GameObject*>& GetListPooledObject() { return pooledObjects; }
    // Every diamond still shown goes back under the pool, switched off (level change).
    void DisableAllDiamond();
    // At least one diamond is active itself.
    bool AnyActive() const;
};
