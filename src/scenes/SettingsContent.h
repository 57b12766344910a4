#pragma once

#include "scenes/MainGameRefs.h"

// The settings button's screens (CanvasSettings): the settings panel, statistics, backups,
// the reset confirmation, the keys' help, the pause screen and the welcome back card, on a
// canvas of their own over everything else. Built last, so its canvas and its keys come after
// the rest of the scene.
void BuildSettingsContent(MainGameRefs& refs);
