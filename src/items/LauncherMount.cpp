/*
 * Copies the tank's position to the mount, which stays put without a tank.
 */
#include "items/LauncherMount.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "weapons/Tank.h"

void LauncherMount::LateUpdate() {
    if (const Tank* tank = Tank::instance) transform().SetPosition(tank->transform().position());
}
