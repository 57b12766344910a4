#pragma once
#include "grid/ObjectPooler.h"

// Floating coin and damage labels (CoinText).
class CoinObjectPooler : public ObjectPooler {
public:
    static CoinObjectPooler* instance;

    void Awake() override;
    void OnDestroy() override;
};
