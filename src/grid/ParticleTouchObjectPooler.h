#pragma once
#include "grid/ObjectPooler.h"
#include "platform/object/SceneInstance.h"

// Markers shown where the player touches or drags.
class ParticleTouchObjectPooler : public SceneInstance<ParticleTouchObjectPooler, ObjectPooler> {};
