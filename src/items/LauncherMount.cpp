#include "items/LauncherMount.h"

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "weapons/Tank.h"

void LauncherMount::LateUpdate() {
    if (const Tank* tank = Tank::instance) transform().SetPosition(tank->transform().position());
}
