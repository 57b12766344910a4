#pragma once
#include "platform/object/SceneInstance.h"

class Transform;

// Developer aid: aims gunObj at targetObj on the higher of the two arcs a shell of bulletSpeed
// can fly (g = 9.81), turning its node towards the target about the vertical axis.
class TutorialBallistics : public SceneInstance<TutorialBallistics> {
public:
    // A developer aid's two nodes, set by whoever places it and gone only with the scene.
    Transform* targetObj = nullptr;
    Transform* gunObj = nullptr;
    static inline float bulletSpeed = 20.0f;

    // The two launch angles in degrees (high, low) for a horizontal distance x and a height
    // difference y; false when the target is out of reach.
    static bool Angles(float x, float y, float v, float* high, float* low);

    void Update() override;
};
