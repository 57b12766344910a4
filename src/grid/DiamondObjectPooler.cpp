#include "grid/DiamondObjectPooler.h"

#include "platform/object/GameObject.h"

void DiamondObjectPooler::DisableAllDiamond() {
    for (GameObject* d : pooledObjects) {
        if (!d->activeSelf()) continue;
        d->transform().SetParent(&transform());
        d->SetActive(false);
    }
}

bool DiamondObjectPooler::AnyActive() const {
    for (GameObject* d : pooledObjects)
        if (d->activeSelf()) return true;
    return false;
}
