/*
 * Builds the copies before instance is set, and clears it when destroyed.
 */
#include "grid/ParticleBulletHit.h"

ParticleBulletHit* ParticleBulletHit::instance = nullptr;

void ParticleBulletHit::Awake() {
    CreatePool();
    instance = this;
}

void ParticleBulletHit::OnDestroy() {
    if (instance == this) instance = nullptr;
}
