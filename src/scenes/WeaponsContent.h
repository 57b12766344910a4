#pragma once

class GameObject;
struct MainGameRefs;

// Scene content of the guns and their shells (its numbers are in MainGameLayout).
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
