#pragma once

#include "platform/object/Component.h"
#include "scenes/MainGameRefs.h"

// Keeps the ground under the view: after the camera has moved it steps the ground node along
// x in whole tiles of the ground art, so the art stays fixed in the world and its static
// collider always lies under the view, however far the tank has driven.
class GroundFollower : public Component {
public:
    float tileWidth = MainGameLayout::kGroundTile;  // world width of one piece of ground art

    void LateUpdate() override;
};
