#pragma once

#include <glm/glm.hpp>

#include "platform/object/Component.h"

class Image;

// The rising arrow of a purchase: a pooled copy with a canvas of its own over the strip. Rise
// switches it on at a screen point; it pops in, rises and fades, then switches itself off,
// which hands it back to its pool.
class UpgradeArrow : public Component {
public:
    Image* arrow = nullptr;  // the picture, a child of the copy's canvas (gone only with it)

    static constexpr float kRise = 90.0f;     // canvas units of the strip
    static constexpr float kDuration = 0.7f;  // seconds

    // Screen pixels, origin bottom-left (as UIRect::ScreenCenter gives them); `pixelsPerUnit` is
    // the strip's size on the screen (pixels per canvas unit of its buttons), which the arrow and
    // its rise take on, so it keeps its size beside the button on every window shape.
    void Rise(const glm::vec2& screen, float pixelsPerUnit);
};
