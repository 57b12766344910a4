#pragma once
#include "grid/ObjectPooler.h"

// Shell impact effects.
class ParticleBulletHit : public ObjectPooler {
public:
    static ParticleBulletHit* instance;

    void Awake() override;
    void OnDestroy() override;
};
