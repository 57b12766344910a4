#pragma once
#include "weapons/Projectile.h"

// Developer aid: a projectile with no behaviour of its own.
class TestProjectile : public Projectile {};
