#pragma once
#include "grid/ObjectPooler.h"
#include "platform/object/SceneInstance.h"

// Rising-arrow effect on an upgrade button.
class UpgradeLevelArrowPooler : public SceneInstance<UpgradeLevelArrowPooler, ObjectPooler> {};
