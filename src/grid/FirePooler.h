#pragma once
#include "grid/ObjectPooler.h"

// Fire objects thrown by the napalm shells.
class FirePooler : public ObjectPooler {
public:
    static FirePooler* instance;

    void Awake() override;
    void OnDestroy() override;
};
