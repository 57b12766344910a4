#include "items/Laser.h"

#include "grid/Enemy.h"
#include "items/HomingProjectile.h"
#include "platform/physics/Collider2D.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

void Laser::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    if (Enemy* block = other->GetComponent<Enemy>()) {
        block->CallFlash(30.0, 5, ProjectileType::Projectile);
        // The effect sits at the touched object's position.
        HomingProjectile::ShowAnyEffect(other->transform().position());
        return;
    }
    if (other->CompareTag("Ground")) HomingProjectile::ShowAnyEffect(other->transform().position());
}
