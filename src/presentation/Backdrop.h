#pragma once

#include <vector>

#include <glm/glm.hpp>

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
    // Has the other landscapes' pictures made ahead (off the main thread, at the sizes the
    // layers are drawn), so that a background change behind the fog draws at once.
    void PrepareOtherLandscapes(BackgroundType current);
    void Start() override;

    // Keeps the landscape on the ground line and the sky over the whole view after the camera
    // was raised by `raise` above its place in the scene and its view became 2 × orthoSize
    // high (aspect = width / height). The sky grows (about its bottom edge) when the view
    // reaches above it; everything else keeps its size.
    void FitView(float raise, float orthoSize, float aspect);

private:
    struct Placed {
        SpriteRenderer* renderer;
        glm::vec3 position;  // as the scene built it
        glm::vec3 scale;
    };
    BackgroundType current_ = BackgroundType::Plain;  // the scene is built with the plain one
    bool fitted_ = false;
    float nodeY_ = 0.0f;       // the node's local height as the scene built it
    std::vector<Placed> sky_;  // the copies of the back layer
};
