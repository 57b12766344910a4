#pragma once
#include <vector>

#include "platform/render/ArtPreparer.h"

// The main scene's big pictures at the pixel size a screen of that size draws them (the view
// the camera will choose for it): the three landscapes with their clouds and ground, the fog,
// the tanks and the blocks. The loading scene has them rasterised ahead, so neither the first
// frame of play nor a landscape change behind the fog stops to do it.
std::vector<ArtPreparer::Job> MainGameArt(int screenWidth, int screenHeight);
