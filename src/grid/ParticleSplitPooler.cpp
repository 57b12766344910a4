/*
 * Fills the pool before publishing the instance, so users find copies ready.
 */
#include "grid/ParticleSplitPooler.h"

ParticleSplitPooler* ParticleSplitPooler::instance = nullptr;

void ParticleSplitPooler::Awake() {
    CreatePool();
    instance = this;
}

// The check keeps a newer instance published when an older one is destroyed later.
void ParticleSplitPooler::OnDestroy() {
    if (instance == this) instance = nullptr;
}
