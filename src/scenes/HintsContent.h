#pragma once

#include "scenes/MainGameRefs.h"

// The one-time hints (CanvasHints): a card for each, on a canvas of its own over the game and
// under the settings' screens.
void BuildHintsContent(MainGameRefs& refs);
