#pragma once
#include "grid/ObjectPooler.h"
#include "platform/object/SceneInstance.h"

// Muzzle flashes of both guns.
class ParticleMuzzleFlashPooler : public SceneInstance<ParticleMuzzleFlashPooler, ObjectPooler> {};
