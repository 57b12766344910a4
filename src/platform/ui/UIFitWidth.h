#pragma once

#include "platform/object/Component.h"

// Keeps a UI element within its canvas's width: a canvas that matches the screen's height is
// narrower than the reference on a tall window, so an element laid out for 1920 units is scaled
// down (never up) until `width` canvas units plus `margin` on each side fit. Applied before the
// first frame and again whenever the screen's size changes.
class UIFitWidth : public Component {
public:
    float width = 1000.0f;  // the element's width at scale 1, in canvas units
    float margin = 20.0f;

    void Fit();

    void Start() override;
    void LateUpdate() override;

private:
    int screenWidth_ = 0, screenHeight_ = 0;
};
