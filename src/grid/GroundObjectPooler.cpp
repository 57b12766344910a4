#include "grid/GroundObjectPooler.h"

#include "platform/object/GameObject.h"

void GroundObjectPooler::CreatePool() {
    pooledAmount = 0;
    pooledObjects.clear();
    for (const Template* tpl : listPooledObject) {
        if (GameObject* copy = CreateCopy(tpl)) {
            pooledObjects.push_back(copy);
            ++pooledAmount;
        }
    }
    index = 0;
}

GameObject* GroundObjectPooler::GetPooledObject() {
    if (pooledObjects.empty()) return nullptr;
    if (index >= pooledObjects.size()) index = 0;
    GameObject* piece = pooledObjects[index];
    ++index;
    // With three pieces the calls give 0, 1, 2, then 0 again.
    if (index >= listPooledObject.size() || index >= pooledObjects.size()) index = 0;
    return piece;
}
