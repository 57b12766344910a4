#pragma once
#include "platform/object/Handle.h"
#include "platform/object/SceneInstance.h"

class ObjectPooler;
class Transform;

// Lays the ground pieces ahead of the view: whenever it is behind the generation point it
// steps one platform width on and places the ground pool's next piece there (one per frame).
class PlatformGenerator : public SceneInstance<PlatformGenerator> {
public:
    // Set in the scene: a node of the camera ahead of the view (transforms live as long as the
    // scene's camera, which outlives the generator's work).
    Transform* generationPoint = nullptr;
    float platformWidth = 0.0f;            // 37.44, set before the first frame
    Handle<ObjectPooler> objectPooler;     // the ground pool

    static constexpr float kPlatformWidth = 37.44f;
    static constexpr float kPieceZ = -7.0f;

    void Start() override;
    void Update() override;

    // One step of the rule: false when the generator is already at or past the point.
    bool PlaceNext();
};
