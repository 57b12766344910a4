#pragma once

#include <vector>

#include "core/GameTypes.h"
#include "platform/SceneInstance.h"

class SpriteRenderer;

// The landscape behind the play field in this build: sky, far shapes, river and near field
// riding with the camera, and the ground under the tank. SetLandscape puts one of the three
// landscapes on it (the controller's background change, behind the fog).
class Backdrop : public SceneInstance<Backdrop> {
public:
    // Per layer, back to front (sky, far shapes, river, near field), its sprite copies.
    std::vector<std::vector<SpriteRenderer*>> layers;
    std::vector<SpriteRenderer*> ground;

    // The resource paths of a landscape's five pictures: sky, far shapes, river, near field,
    // ground. Empty for a value that is not a landscape.
    static std::vector<const char*> LandscapePaths(BackgroundType type);
    // Puts the landscape's pictures on the layers and the ground; a picture that does not load
    // leaves its layer as it was. False for a value that is not a landscape.
    bool SetLandscape(BackgroundType type);
};
