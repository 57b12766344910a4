#pragma once
#include <string>
#include <vector>

#include "grid/ObjectPooler.h"
#include "grid/PoolRef.h"

// Ground pieces of the background: one copy of each template of the list, handed out in a
// fixed cycle whether or not the piece is still active.
class GroundObjectPooler : public ObjectPooler {
public:
    static inline PoolRef<GroundObjectPooler> instance{"GroundObjectPooler"};
    std::string PoolName() const override { return instance.name(); }

    std::vector<const Template*> listPooledObject;  // the templates, in cycle order

    void CreatePool() override;
    GameObject* GetPooledObject() override;

private:
    std::size_t index = 0;
};
