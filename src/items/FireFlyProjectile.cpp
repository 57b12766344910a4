#include "items/FireFlyProjectile.h"

#include "grid/FireDropPooler.h"
#include "platform/physics/Collider2D.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

void FireFlyProjectile::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->CompareTag("Ground")) return;
    if (FireDropPooler::instance) FireDropPooler::instance->ShowAt(transform().position());
    gameObject().SetActive(false);
}
