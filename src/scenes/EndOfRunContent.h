#pragma once

#include "scenes/MainGameRefs.h"

// The end of a run: the panel shown after the last level.
//
// Template registered by RegisterEndOfRunTemplates():
//   "Prefabs/UI/CanvasReach100Level"  the end-of-run panel (its own canvas over the screen: a dim
//                                     overlay, a turning sunburst, the next tank's picture, the
//                                     congratulation, the message, the line InitValue sets and
//                                     the restart button "btnRestart")
void RegisterEndOfRunTemplates();

// Hands the panel's template to the controller.
void BuildEndOfRunContent(MainGameRefs& refs);
