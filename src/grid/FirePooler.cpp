/*
 * Publishes the pool through instance once its copies are built.
 */
#include "grid/FirePooler.h"

FirePooler* FirePooler::instance = nullptr;

void FirePooler::Awake() {
    CreatePool();
    instance = this;
}

void FirePooler::OnDestroy() {
    if (instance == this) instance = nullptr;
}
