#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "weapons/Projectile.h"

class Collider2D;
class Enemy;

// The pattern every exploding item projectile follows: on its first contact with a block it
// damages and pays every block within its radius (the block hit takes the full hit, the
// others share a smaller amount); on the ground it shares an amount among all blocks in
// reach; then it does its end action (effect, trail, back to its pool). A contact that finds
// the one-hit latch set only clears it, so of several contacts before the projectile is
// switched off every second one explodes.
class SplashProjectile : public Projectile {
public:
    // What one explosion hands to one block.
    struct Amount {
        double damage;
        int64_t coins;
    };
    // The amount of an explosion that pays coins equal to its damage.
    static Amount PaysAsDamage(int64_t damage) { return {static_cast<double>(damage), damage}; }

    // The numbers of the class at level coefficient coef with a other block colliders in
    // reach (every block collider on the ground).
    virtual float Radius() const = 0;
    virtual Amount Direct(int64_t coef) const = 0;
    virtual Amount Share(int64_t coef, int a) const = 0;
    virtual Amount Ground(int64_t coef, int a) const = 0;

    // The share divisor: 100 / damage_percent_item, in single precision (2).
    static float c();
    // An amount shared among the a blocks in reach and cut n ways, in single precision:
    // Split divides by c·a and then by n, Spread divides once by c·a·n. The two round apart,
    // and each item's numbers use the one they were tuned with.
    static int64_t Split(int64_t amount, int a, float n = 1.0f);
    static int64_t Spread(int64_t amount, int a, float n);
    // Single precision to a whole number, toward zero (0 for what is not a number).
    static int64_t Trunc(float x);
    // The level coefficient of the current level (level div 10 + 1).
    static int64_t Coef();

    void OnTriggerEnter2D(Collider2D* other) override;

protected:
    // The sound of the explosion (on a block and on the ground alike).
    virtual void PlayHitSound() = 0;
    // After the explosion: effect, trail, switched off (item by item).
    virtual void EndAction(bool onGround) = 0;

    // Shows the named effect of the item effects at a position.
    static GameObject* ShowEffect(const char* name, const glm::vec3& at);
    void ClearTrail();

private:
    void Explode(Enemy* hit);
    std::vector<Collider2D*> inReach_;  // kept between explosions: no allocation per hit
};
