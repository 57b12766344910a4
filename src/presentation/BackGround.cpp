#include "presentation/BackGround.h"

#include "weapons/Tank.h"

void BackGround::SetTank(Tank* tank) {
    player = tank ? &tank->gameObject() : nullptr;
    isFollowTank = true;
}
