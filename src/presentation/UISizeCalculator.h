#pragma once
#include <vector>

#include <glm/glm.hpp>

class UIRect;

// Screen and panel geometry for developer controls (nothing in play calls it).
class UISizeCalculator {
public:
    // The panel's lower-left and upper-right corners, from its local position, size and pivot
    // (per axis: pivot 0 from the position on, 0.5 around it, anything else up to it). Logs
    // the position, the size and both corners.
    static std::vector<glm::vec2> GetSize(const UIRect& panel);
    // True when pos lies outside the panel's rectangle (as GetSize finds it), false inside.
    static bool IsClickOnUI(const UIRect& panel, const glm::vec2& pos);
    // The main camera's world point for a screen point, at depth 0; (0, 0) without a camera.
    static glm::vec2 ScreenToWorldPoint(const glm::vec2& screenPoint);
    // The camera's x plus the world x of the screen point (width / 2, 0), and that point's y.
    static glm::vec2 GetMiddleRightPos();
};
