/*
 * Creates the copies first, then publishes the instance until this object is destroyed.
 */
#include "grid/UpgradeLevelArrowPooler.h"

UpgradeLevelArrowPooler* UpgradeLevelArrowPooler::instance = nullptr;

void UpgradeLevelArrowPooler::Awake() {
    CreatePool();
    instance = this;
}

void UpgradeLevelArrowPooler::OnDestroy() {
    if (instance == this) instance = nullptr;
}
