#pragma once
#include "weapons/Projectile.h"

// A projectile with a flat hit of 30 that goes on through what it touches. No attack of the
// launcher fires it; templates may carry it.
class Laser : public Projectile {
public:
    void OnTriggerEnter2D(Collider2D* other) override;
};
