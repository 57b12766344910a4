#pragma once
#include "platform/object/Component.h"

// Kept for the scene data; it has no behaviour.
class BossEnemy : public Component {};
