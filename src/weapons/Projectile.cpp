#include "weapons/Projectile.h"

#include "platform/object/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/object/Transform.h"

void Projectile::Awake() {
    _renderer = GetComponent<SpriteRenderer>();
    _rigid = GetComponent<Rigidbody2D>();
    _particle = GetComponent<ParticleSystem>();
}

void Projectile::OnEnable() { isInCollision = false; }

std::vector<GameObject*> Projectile::FindGameobjectsInRange(glm::vec2 center, float range) const {
    std::vector<GameObject*> found;
    for (GameObject* o : GameObject::FindGameObjectsWithTag("Enemy")) {
        // Dropping z keeps a difference in depth from counting as distance.
        const glm::vec3 p = o->transform().position();
        if (glm::length(glm::vec2(p.x, p.y) - center) <= range) found.push_back(o);
    }
    return found;
}
