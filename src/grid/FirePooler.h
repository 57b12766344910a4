#pragma once
#include "grid/ObjectPooler.h"
#include "platform/object/SceneInstance.h"

// Fire objects thrown by the napalm shells.
class FirePooler : public SceneInstance<FirePooler, ObjectPooler> {};
