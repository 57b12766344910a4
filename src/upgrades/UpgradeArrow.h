#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

class Image;

// The rising arrow of a purchase: a pooled copy with a canvas of its own over the strip. Rise
// switches it on at a screen point; it pops in, rises and fades, then switches itself off,
// which hands it back to its pool.
class UpgradeArrow : public Component {
public:
    Image* arrow = nullptr;  // the picture, a child of the copy's canvas

    static constexpr float kRise = 90.0f;     // canvas units
    static constexpr float kDuration = 0.7f;  // seconds

    // Screen pixels, origin bottom-left (as UIRect::ScreenCenter gives them).
    void Rise(const glm::vec2& screen);
};
