#include "grid/DiamondObjectPooler.h"

#include "platform/GameObject.h"

DiamondObjectPooler* DiamondObjectPooler::instance = nullptr;

void DiamondObjectPooler::Awake() {
    CreatePool();
    instance = this;
}

void DiamondObjectPooler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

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
