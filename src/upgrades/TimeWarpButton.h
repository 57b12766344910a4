#pragma once

#include "upgrades/ButtonBooster.h"

// The time-warp button: it pays at once and has no timer to restore.
class TimeWarpButton : public ButtonBooster {
public:
    void LoadBoosterData() override {}
};
