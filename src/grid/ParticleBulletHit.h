#pragma once
#include "grid/ObjectPooler.h"
#include "platform/object/SceneInstance.h"

// Shell impact effects.
class ParticleBulletHit : public SceneInstance<ParticleBulletHit, ObjectPooler> {};
