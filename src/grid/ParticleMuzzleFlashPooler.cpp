/*
 * Sets instance after the pool is filled; destruction clears it only if still its own.
 */
#include "grid/ParticleMuzzleFlashPooler.h"

ParticleMuzzleFlashPooler* ParticleMuzzleFlashPooler::instance = nullptr;

void ParticleMuzzleFlashPooler::Awake() {
    CreatePool();
    instance = this;
}

void ParticleMuzzleFlashPooler::OnDestroy() {
    if (instance == this) instance = nullptr;
}
