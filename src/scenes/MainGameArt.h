#pragma once
#include <vector>

#include "platform/render/ArtPreparer.h"

// The main scene's big pictures at the pixel size a screen of that size draws them (the view
// the camera will choose for it): the landscape it starts on with its clouds and ground, the
// fog, the tanks and the blocks. The loading scene has them rasterised ahead, so the first frame
// of play does not stop to do it (another landscape is made behind the fog when it comes).
std::vector<ArtPreparer::Job> MainGameArt(int screenWidth, int screenHeight);
