#pragma once
#include "grid/ObjectPooler.h"

// Rising-arrow effect on an upgrade button.
class UpgradeLevelArrowPooler : public ObjectPooler {
public:
    static UpgradeLevelArrowPooler* instance;

    void Awake() override;
    void OnDestroy() override;
};
