#pragma once
#include <cstdint>

#include "grid/ObjectPooler.h"
#include "grid/PoolRef.h"
#include "platform/object/SceneInstance.h"

// The pools of the current tank's shells and of the items, found in the pool registry by name:
// the item pools by their objects' names, the shell pool under "ProjectilePooler", which
// ChangeObjectPool gives the pool it makes for the tank (destroying the one before).
class PoolerManager : public SceneInstance<PoolerManager> {
public:
    static constexpr const char* kProjectilePool = "ProjectilePooler";

    PoolRef<ObjectPooler> projectilePooler{kProjectilePool};
    PoolRef<ObjectPooler> item1Pooler{"Item1Pooler"};
    PoolRef<ObjectPooler> item2Pooler{"Item2Pooler"};
    PoolRef<ObjectPooler> item2SmallPooler{"Item2SmallPooler"};
    PoolRef<ObjectPooler> item3Pooler{"Item3Pooler"};
    PoolRef<ObjectPooler> item4Pooler{"Item4Pooler"};
    PoolRef<ObjectPooler> item5Pooler{"Item5Pooler"};
    PoolRef<ObjectPooler> item6Pooler{"Item6Pooler"};
    PoolRef<ObjectPooler> item7Pooler{"Item7Pooler"};
    PoolRef<ObjectPooler> item8Pooler{"Item8Pooler"};

    // tankIndex 1: "Prefabs/ObjectPools/object_pool_tank1"; any other value: "…tank2".
    void ChangeObjectPool(int32_t tankIndex);
};
