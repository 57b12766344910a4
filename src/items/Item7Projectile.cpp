#include "items/Item7Projectile.h"

#include "core/BaseValue.h"
#include "flow/RunLevel.h"
#include "grid/Enemy.h"
#include "platform/physics/Collider2D.h"
#include "platform/object/GameObject.h"
#include "platform/frame/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/frame/Time.h"
#include "platform/object/Transform.h"

void Item7Projectile::Start() {
    Transform& t = transform();
    // Effects that are already assigned stay; the children only fill the gaps.
    if (!particleStart && t.childCount() > 0) particleStart = &t.GetChild(0)->gameObject();
    if (!particleHit && t.childCount() > 1) particleHit = &t.GetChild(1)->gameObject();
    if (particleStart) particleStart->SetActive(false);
    if (particleHit) particleHit->SetActive(false);
    range = kRange;
}

void Item7Projectile::StartShot() {
    isShotLaser = true;
    if (particleStart) particleStart->SetActive(true);
    if (particleHit) particleHit->SetActive(true);
}

void Item7Projectile::StopShot() {
    isShotLaser = false;
    if (particleStart) particleStart->SetActive(false);
    if (particleHit) particleHit->SetActive(false);
}

void Item7Projectile::Update() {
    if (!isShotLaser) return;
    const glm::vec3 p = transform().position();
    ShotRay(glm::vec2(p), glm::vec2(0.0f, -1.0f));
}

void Item7Projectile::ShotRay(glm::vec2 origin, glm::vec2 direction) {
    const RaycastHit2D hit = Physics2D::Raycast(origin, direction, range, whatToHit);
    if (!hit) return;
    Log::Debug("We have hit something!");
    Log::Debug(hit.collider->gameObject().name());
    if (particleHit) particleHit->transform().SetPosition(glm::vec3(hit.point, 0.0f));
    if (!hit.collider->CompareTag("Enemy")) return;
    // The timer runs only while the beam rests on blocks.
    waitTime -= Time::deltaTime();
    if (waitTime > 0.0f) return;
    if (Enemy* block = hit.collider->GetComponent<Enemy>()) {
        const int32_t level = RunLevel::instance ? RunLevel::instance->currentLevel : 1;
        const int64_t coef = BaseValue::GetCoefLevel_2(level);
        block->CallFlash(static_cast<double>(BaseValue::item7_base_damage * coef / 4),
                         BaseValue::coin_per_item7_hit / 4, ProjectileType::Non_Projectile);
    }
    waitTime = kTickInterval;
}
