#pragma once

#include "scenes/MainGameRefs.h"

// The boosters' part of the main scene: the booster buttons with their purchase panel, the
// offline-earnings popup with the canvas the money flights draw on, and the ads and analytics
// services (kept across scene changes). Runs after BuildFlowContent (it needs the controller
// and the root canvas).
void RegisterBoostersTemplates();
void BuildBoostersContent(MainGameRefs& refs);
