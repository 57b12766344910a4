#include "presentation/UISizeCalculator.h"

#include "platform/render/Camera.h"
#include "platform/frame/Log.h"
#include "platform/frame/Screen.h"
#include "platform/object/Transform.h"
#include "platform/ui/UIRect.h"

namespace {
// One axis of the rectangle: [low, high] from the position, the size and the pivot.
glm::vec2 Axis(float position, float size, float pivot) {
    if (pivot == 0.0f) return {position, position + size};
    if (pivot == 0.5f) return {position - size / 2.0f, position + size / 2.0f};
    // Every pivot other than exactly 0 or 0.5 lands here, 0.25 included: position 100 and size 40
    // give 60 to 100.
    return {position - size, position};
}

std::string Text(const glm::vec2& v) { return "(" + Log::ToText(v.x) + ", " + Log::ToText(v.y) + ")"; }
}  // namespace

std::vector<glm::vec2> UISizeCalculator::GetSize(const UIRect& panel) {
    const glm::vec2 position(panel.transform().localPosition());
    const glm::vec2 size = panel.sizeDelta();
    const glm::vec2 x = Axis(position.x, size.x, panel.pivot().x);
    const glm::vec2 y = Axis(position.y, size.y, panel.pivot().y);
    if (panel.pivot().y == 0.5f) Log::Debug("a");
    const glm::vec2 lowerLeft(x[0], y[0]);
    const glm::vec2 upperRight(x[1], y[1]);
    // Skips building the four strings when debug output is not wanted.
    if (Log::debugWanted()) {
        Log::Debug("Local position: " + Text(position));
        Log::Debug("Size: " + Text(size));
        Log::Debug("Lower left: " + Text(lowerLeft));
        Log::Debug("Upper right: " + Text(upperRight));
    }
    return {lowerLeft, upperRight};
}

bool UISizeCalculator::IsClickOnUI(const UIRect& panel, const glm::vec2& pos) {
    const std::vector<glm::vec2> corners = GetSize(panel);
    // The comparisons are strict, so a point exactly on an edge counts as inside. pos must be in
    // the same space as the panel's local position.
    return pos.x < corners[0].x || pos.x > corners[1].x || pos.y > corners[1].y || pos.y < corners[0].y;
}

glm::vec2 UISizeCalculator::ScreenToWorldPoint(const glm::vec2& screenPoint) {
    const Camera* camera = Camera::main();
    // Callers cannot tell the fallback from a real point at the origin.
    return camera ? glm::vec2(camera->ScreenToWorldPoint(screenPoint)) : glm::vec2(0.0f);
}

glm::vec2 UISizeCalculator::GetMiddleRightPos() {
    const Camera* camera = Camera::main();
    if (!camera) return glm::vec2(0.0f);
    const glm::vec2 p = ScreenToWorldPoint({static_cast<float>(Screen::width()) / 2.0f, 0.0f});
    return {camera->transform().position().x + p.x, p.y};
}
