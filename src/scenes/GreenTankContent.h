#pragma once

class GameObject;

// Builds the second tank's two-barrel gun (its numbers are in MainGameLayout) under the tank's gun mount: the gun node
// "Gun" with GreenGun at the mount's origin, the lower and upper barrel sprites turning with it, a muzzle node at the
// end of each and a start node inside the turret for each, and the trigger tagged "NongSung" (a circle about the pivot
// reaching the muzzles) through which the shells leave. Called while the green tank template is built.
void AttachGreenGun(GameObject* tankMount);
