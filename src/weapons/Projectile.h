#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/object/Component.h"

class GameObject;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;

// Base of every bullet and item projectile. Holds the one-hit latch `isInCollision`, cleared
// whenever the object is activated, and the projectile's own renderer, body and particles.
class Projectile : public Component {
public:
    float range = 0.0f;          // a radius set in templates; nothing reads it
    bool isInCollision = false;  // one-hit latch
    // Parts of its own object (set by its template), gone only with it: plain pointers.
    SpriteRenderer* _renderer = nullptr;
    Rigidbody2D* _rigid = nullptr;
    ParticleSystem* _particle = nullptr;

    SpriteRenderer* GetRenderer() const { return _renderer; }
    Rigidbody2D* GetRigidbody() const { return _rigid; }

    // Every active object tagged "Enemy" whose 2D distance from center is at most range, in
    // the engine's tag-search order.
    std::vector<GameObject*> FindGameobjectsInRange(glm::vec2 center, float range) const;

    void Awake() override;
    void OnEnable() override;
};
