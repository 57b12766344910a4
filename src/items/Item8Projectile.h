#pragma once
#include "items/Item6Projectile.h"

// The spare heavy shell (item 8): item 6's numbers and sounds with an effect of its own.
class Item8Projectile : public Item6Projectile {
protected:
    const char* EffectName() const override { return "item8_particle"; }
};
