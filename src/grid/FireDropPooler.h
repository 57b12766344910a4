#pragma once
#include "grid/ObjectPooler.h"

// Burning patches left where the napalm fire lands.
class FireDropPooler : public ObjectPooler {
public:
    static FireDropPooler* instance;

    void Awake() override;
    void OnDestroy() override;
};
