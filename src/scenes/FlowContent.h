#pragma once

#include "scenes/MainGameRefs.h"

// The flow engineer's part of the main scene: the tank templates and the fog template, and the
// scene objects (camera, ground, canvases with the top bar, the sound controller).
void RegisterFlowTemplates();
void BuildFlowContent(MainGameRefs& refs);
// World and controller: created first, before every other builder runs.
void BuildWorldAndController(MainGameRefs& refs);
