#pragma once
#include "grid/ObjectPooler.h"
#include "platform/object/SceneInstance.h"

// Burning patches left where the napalm fire lands.
class FireDropPooler : public SceneInstance<FireDropPooler, ObjectPooler> {};
