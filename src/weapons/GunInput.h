#pragma once
#include <glm/glm.hpp>

// How the gun sees a touch: the main camera's screen-to-world conversion at depth 0 and the
// event system's test whether a finger is over a user-interface element.
class GunInput {
public:
    // World point (x, y) of a screen position (pixels, origin bottom-left). Without a camera
    // the screen position itself.
    static glm::vec2 ScreenToWorld(glm::vec2 screen);
    // Whether the finger is over a UI element that takes input.
    static bool IsOverUI(int fingerId);
};
