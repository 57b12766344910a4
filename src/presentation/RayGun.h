#pragma once
#include "platform/object/Component.h"

class LineRenderer;
class Transform;

// Developer aid: a line from one node to another, redrawn every frame.
class RayGun : public Component {
public:
    // Parts of its own object (a developer aid), gone only with it.
    Transform* startPoint = nullptr;
    Transform* endPoint = nullptr;
    LineRenderer* lineRenderer = nullptr;

    void Start() override;
    void Update() override;
};
