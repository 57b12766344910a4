#include "grid/ParticleTouchObjectPooler.h"

ParticleTouchObjectPooler* ParticleTouchObjectPooler::instance = nullptr;

void ParticleTouchObjectPooler::Awake() {
    CreatePool();
    instance = this;
}

void ParticleTouchObjectPooler::OnDestroy() {
    if (instance == this) instance = nullptr;
}
