#pragma once
#include <vector>

#include "grid/ObjectPooler.h"
#include "platform/object/SceneInstance.h"

// Ground pieces of the background: one copy of each template of the list, handed out in a
// fixed cycle whether or not the piece is still active.
class GroundObjectPooler : public SceneInstance<GroundObjectPooler, ObjectPooler> {
public:
    std::vector<const Template*> listPooledObject;  // the templates, in cycle order

    void CreatePool() override;
    GameObject* GetPooledObject() override;

private:
    std::size_t index = 0;
};
