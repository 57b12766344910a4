#pragma once
#include "grid/ObjectPooler.h"
#include "platform/object/SceneInstance.h"

// Split effects (kept for the scene; nothing takes from it).
class ParticleSplitPooler : public SceneInstance<ParticleSplitPooler, ObjectPooler> {};
