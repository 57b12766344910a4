#pragma once
#include <glm/glm.hpp>

class GameObject;
struct MainGameRefs;

namespace WeaponsLayout {
// Where the classic gun's pivot sits on the red tank, from the centre of the tank's body (the
// pivot mark of the body art, 100 px a unit). The gun mount goes here.
inline constexpr glm::vec3 kRedTankGunPivot{0.42f, 0.35f, 0.0f};
// Length of the barrel from its pivot to the muzzle.
inline constexpr float kBarrelLength = 1.72f;
// Physics layer of the shells: shells never meet each other.
inline constexpr int kShellLayer = 8;
// Draw order (default sorting layer) of the pieces.
inline constexpr int kBarrelOrder = -1;  // behind the tank body (order 0)
inline constexpr int kShellOrder = 20;   // in front of the blocks
inline constexpr int kEffectOrder = 30;  // muzzle flash, hit effect, touch marker
// Shells in a shell pool at the start (the pool grows by one when all are in flight).
inline constexpr int kShellPoolSize = 30;
}  // namespace WeaponsLayout

// Scene content of the guns and their shells.
//
// Templates registered by RegisterWeaponsTemplates():
//   "Prefabs/Bullets/ClassicBullet"         the first tank's shell (sprite, trail, trigger,
//                                           dynamic body with gravity scale 0, ClassicProjectile,
//                                           BallisticMotionForProjectile)
//   "Prefabs/Bullets/GreenBullet"           the second tank's shell (its own dart art, a lime trail)
//   "Prefabs/ObjectPools/object_pool_tank1" a shell pool (ObjectPooler) of classic shells
//   "Prefabs/ObjectPools/object_pool_tank2" the second tank's shell pool (green shells)
//   "Prefabs/Effects/MuzzleFlash"           the muzzle flash (switched off by the gun)
//   "Prefabs/Effects/BulletHit"             the shell impact effect (switches itself off)
//   "Prefabs/Effects/TouchMarker"           the marker where the player touches (switches itself off)
void RegisterWeaponsTemplates();

// Creates the weapons' scene objects and fills the refs the weapons own.
void BuildWeaponsContent(MainGameRefs& refs);

// Builds the classic gun under the tank's gun mount (a node at kRedTankGunPivot of the tank):
// the gun node "Gun" with ClassicGun at the mount's origin, the barrel sprite turning with it
// about the pivot, the muzzle node at the barrel's end, and the trigger tagged "NongSung" (a
// circle about the pivot reaching the muzzle) through which the shells leave. Called while the
// red tank template is built.
void AttachClassicGun(GameObject* tankMount);
