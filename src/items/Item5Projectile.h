#pragma once
#include <memory>

#include "items/SplashProjectile.h"
#include "platform/object/Routine.h"

struct Sprite;

// A rocket of item 5's salvo: radius 2. After its explosion it hides and stands still until
// its smoke trail has died out, then goes back to its pool.
class Item5Projectile : public SplashProjectile {
public:
    float Radius() const override { return 2.0f; }
    Amount Direct(int64_t coef) const override;
    Amount Share(int64_t coef, int a) const override;
    Amount Ground(int64_t coef, int a) const override;

    Routine HideProjectile();

    // A rocket switched off while it hides (its flight's time is up, say) stops its hide
    // half-way: it gets its picture back and is no longer frozen, or it would stand still at
    // its next launch.
    void OnDisable() override;

protected:
    void PlayHitSound() override;
    void EndAction(bool onGround) override;

private:
    // Ends a hide: the freeze removed, the picture shown again.
    void Unhide();

    bool hiding_ = false;
    std::shared_ptr<Sprite> shown_;  // the picture while hiding
};
