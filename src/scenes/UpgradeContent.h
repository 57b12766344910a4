#pragma once

#include "scenes/MainGameRefs.h"

// The upgrade panel's part of the main scene: the bottom strip with the three upgrade buttons
// and the booster places, and the rising-arrow template of its effect pool.
void RegisterUpgradeTemplates();
void BuildUpgradeContent(MainGameRefs& refs);
