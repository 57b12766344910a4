#pragma once
#include "platform/object/Component.h"
#include "platform/object/Routine.h"

class TrailRenderer;

// Keeps a re-used object with a trail from drawing a streak from where it was last: on every
// activation the trail's lifetime is zero until the end of that frame, then restored.
class TrailRendererHelper : public Component {
public:
    TrailRenderer* mTrail = nullptr;  // on its own object, gone only with it
    float mTime = 0.0f;  // the trail's configured lifetime

    void Awake() override;
    void OnEnable() override;

private:
    Routine ResetTrails();
};
