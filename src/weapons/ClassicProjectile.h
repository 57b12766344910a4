#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "weapons/Projectile.h"

class Collider2D;
class Enemy;
class TrailRenderer;

// The first tank's shell. It starts invisible inside the barrel; leaving the barrel's trigger
// (tagged "NongSung") shows it with a short trail, or removes it when it is the invisible main
// bullet of a three-bullet shot. The main bullet turns the barrel towards itself as it leaves.
// The first block it enters takes the gun's power; the ground removes it (unless a block is
// touched in the same step: that one takes the hit), and so does leaving the view unless it is
// still over the play field (between the gun and the grid's far side).
class ClassicProjectile : public Projectile {
public:
    TrailRenderer* trail = nullptr;  // on its own object, gone only with it
    bool isMainBullet = false;  // turns the gun when it leaves the barrel
    bool isVisible = true;      // shown after the barrel; an invisible one is removed there

    // Takes the sprite and the trail (not the body or particles: the shell needs neither here).
    void Awake() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
    void OnBecameInvisible() override;

    // A hit effect from its pool at (pos.x + 0.1, pos.y, -9).
    void PlayParticleDestroy(glm::vec3 pos);

    // Over the stretch a shell can still hit something on: from just behind the gun to just past
    // the grid's far side, up to kFieldHeadroom above the grid's top (arcs peak well below that).
    bool OverPlayField() const;
    static constexpr float kFieldHeadroom = 20.0f;

private:
    void HitBlock(Enemy& enemy);
    // A block the shell overlaps now, if any.
    Enemy* TouchedBlock();
    std::vector<Collider2D*> overlaps;  // kept to allocate nothing per hit
};
