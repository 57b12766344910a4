#include "items/LaserBeamLook.h"

#include <algorithm>

#include "items/Item7Projectile.h"
#include "platform/object/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/object/Transform.h"

void LaserBeamLook::LateUpdate() {
    if (!emitter || !beam) return;
    GameObject& strip = beam->gameObject();
    const bool firing = emitter->isShotLaser && emitter->particleHit;
    if (strip.activeSelf() != firing) strip.SetActive(firing);
    if (!firing) return;
    const float top = transform().position().y + nozzleY;
    const float bottom = emitter->particleHit->transform().position().y;
    const float length = std::max(0.0f, top - bottom);
    // The strip is placed by its middle: a length of 4 puts it at -0.38 - 2 = -2.38.
    strip.transform().SetLocalPosition(glm::vec3(0.0f, nozzleY - 0.5f * length, 0.0f));
    beam->SetSize(glm::vec2(width, length));
}
