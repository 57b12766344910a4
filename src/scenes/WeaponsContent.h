#pragma once

class GameObject;
struct MainGameRefs;

// Scene content of the guns and their shells.
//
// Templates registered by RegisterWeaponsTemplates():
//   "Prefabs/Bullets/ClassicBullet"         the classic shell (sprite, trail, trigger, dynamic
//                                           body with gravity scale 0, ClassicProjectile,
//                                           BallisticMotionForProjectile, TrailRendererHelper)
//   "Prefabs/ObjectPools/object_pool_tank1" a shell pool (ObjectPooler) of classic shells
//   "Prefabs/ObjectPools/object_pool_tank2" the second tank's shell pool (classic shells for now)
//   "Prefabs/Effects/MuzzleFlash"           the muzzle flash (switched off by the gun)
//   "Prefabs/Effects/BulletHit"             the shell impact effect (switches itself off)
//   "Prefabs/Effects/TouchMarker"           the marker where the player touches (switches itself off)
void RegisterWeaponsTemplates();

// Creates the weapons' scene objects and fills the refs the weapons own.
void BuildWeaponsContent(MainGameRefs& refs);

// Builds the classic gun under the tank's gun mount: the gun node with ClassicGun, the barrel
// sprite turning about the gun's pivot, the muzzle node at the barrel's end and the barrel's
// trigger tagged "NongSung" through which the shells leave. Called while the red tank template
// is built.
void AttachClassicGun(GameObject* tankMount);
