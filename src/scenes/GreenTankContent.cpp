#include "scenes/GreenTankContent.h"

#include "platform/object/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/object/Transform.h"
#include "scenes/ContentParts.h"
#include "scenes/MainGameRefs.h"
#include "weapons/GreenGun.h"

using namespace ContentParts;
using namespace MainGameLayout;

void AttachGreenGun(GameObject* tankMount) {
    if (!tankMount) return;
    GameObject* gunObj = Child(tankMount, "Gun");
    auto* gun = gunObj->AddComponent<GreenGun>();

    // Both barrels point along +x with their hinge 20 px from the left end (210 x 44 px); the
    // lower one is drawn first, both behind the body.
    auto barrel = [gunObj](const char* name, const char* sprite, float y, int order) {
        GameObject* b = Child(gunObj, name, glm::vec3(0.0f, y, 0.0f));
        AddSprite(*b, sprite, order)->SetPivot({20.0f / 210.0f, 0.5f});
        return b;
    };
    gun->barrelDown =
        barrel("BarrelDown", "Textures/Tanks/GreenTank/barrel_down", -kTwinBarrelOffset, kBarrelOrder - 1);
    gun->barrelUp = barrel("BarrelUp", "Textures/Tanks/GreenTank/barrel_up", kTwinBarrelOffset, kBarrelOrder);
    gun->muzzlePosUp = &Child(gunObj, "MuzzleUp", glm::vec3(kTwinBarrelLength, kTwinBarrelOffset, 0.0f))->transform();
    gun->muzzlePosDown =
        &Child(gunObj, "MuzzleDown", glm::vec3(kTwinBarrelLength, -kTwinBarrelOffset, 0.0f))->transform();
    gun->startPosUp = &Child(gunObj, "StartPosUp", glm::vec3(0.0f, kTwinBarrelOffset, 0.0f))->transform();
    gun->startPosDown = &Child(gunObj, "StartPosDown", glm::vec3(0.0f, -kTwinBarrelOffset, 0.0f))->transform();
    gun->muzzle = gun->muzzlePosUp;

    // As on the first tank: shells spawned about the pivot leave this circle at the muzzles.
    AddNongSung(gunObj, kTwinBarrelLength);
}
