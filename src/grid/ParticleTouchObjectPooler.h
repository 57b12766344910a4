#pragma once
#include "grid/ObjectPooler.h"

// Markers shown where the player touches or drags.
class ParticleTouchObjectPooler : public ObjectPooler {
public:
    static ParticleTouchObjectPooler* instance;

    void Awake() override;
    void OnDestroy() override;
};
