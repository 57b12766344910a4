#pragma once
#include "grid/ObjectPooler.h"
#include "platform/SceneInstance.h"

// Shell impact effects.
class ParticleBulletHit : public SceneInstance<ParticleBulletHit, ObjectPooler> {};
