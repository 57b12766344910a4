#pragma once
#include <cstdint>

#include "platform/object/SceneInstance.h"

class ObjectPooler;

// Holds the shell pool of the current tank and the item pools. The shell pool is replaced
// with the tank: ChangeObjectPool destroys the old pool and copies the tank's pool template.
class PoolerManager : public SceneInstance<PoolerManager> {
public:
    ObjectPooler* projectilePooler = nullptr;
    ObjectPooler* item1Pooler = nullptr;
    ObjectPooler* item2Pooler = nullptr;
    ObjectPooler* item2SmallPooler = nullptr;
    ObjectPooler* item3Pooler = nullptr;
    ObjectPooler* item4Pooler = nullptr;
    ObjectPooler* item5Pooler = nullptr;
    ObjectPooler* item6Pooler = nullptr;
    ObjectPooler* item7Pooler = nullptr;
    ObjectPooler* item8Pooler = nullptr;

    // tankIndex 1: "Prefabs/ObjectPools/object_pool_tank1"; any other value: "…tank2".
    void ChangeObjectPool(int32_t tankIndex);
};
