/*
 * Fills the pool first, then publishes it through instance until destroyed.
 */
#include "grid/FireDropPooler.h"

FireDropPooler* FireDropPooler::instance = nullptr;

void FireDropPooler::Awake() {
    CreatePool();
    instance = this;
}

void FireDropPooler::OnDestroy() {
    if (instance == this) instance = nullptr;
}
