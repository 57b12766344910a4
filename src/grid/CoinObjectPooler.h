#pragma once
#include "grid/ObjectPooler.h"
#include "platform/object/SceneInstance.h"

// Floating coin and damage labels (CoinText).
class CoinObjectPooler : public SceneInstance<CoinObjectPooler, ObjectPooler> {};
