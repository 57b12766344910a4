#include "items/HomingProjectile.h"

#include "grid/Enemy.h"
#include "grid/ParticleObjectPooler.h"
#include "platform/physics/Collider2D.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

void HomingProjectile::ShowAnyEffect(const glm::vec3& at) {
    ParticleObjectPooler* pool = ParticleObjectPooler::instance;
    if (!pool) return;
    // The qualified name calls the base pool's ShowAt, which takes no effect name. A null result
    // is fine, since SwitchOffAfter ignores it.
    ParticleObjectPooler::SwitchOffAfter(pool->ObjectPooler::ShowAt(at), kEffectTime);
}

void HomingProjectile::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    if (Enemy* block = other->GetComponent<Enemy>()) {
        block->CallFlash(10.0, 5, ProjectileType::Projectile);
        ShowAnyEffect(transform().position());
        gameObject().SetActive(false);
        return;
    }
    if (other->CompareTag("Ground")) {
        ShowAnyEffect(transform().position());
        gameObject().SetActive(false);
    }
}
