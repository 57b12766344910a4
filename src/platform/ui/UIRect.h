#pragma once

#include <glm/glm.hpp>

#include "platform/object/Component.h"

class Canvas;

// The rectangle of a UI object, laid out against its parent's rectangle in
// canvas units (the reference resolution, 1920 × 1080; y up from the bottom):
// anchors (0..1 of the parent), a pivot (0..1 of itself), a size added to the
// anchors' span, and the transform's local position as the offset of the
// pivot from the anchor point. The transform's local scale and z rotation
// turn and scale it about the pivot, so tweens on the transform move UI too.
class UIRect : public Component {
public:
    const glm::vec2& anchorMin() const { return anchorMin_; }
    const glm::vec2& anchorMax() const { return anchorMax_; }
    void SetAnchors(const glm::vec2& min, const glm::vec2& max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetAnchor(const glm::vec2& a) { SetAnchors(a, a); }
    const glm::vec2& pivot() const { return pivot_; }
    void SetPivot(const glm::vec2& p) { pivot_ = p; }
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const glm::vec2& s) { sizeDelta_ = s; }
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(const glm::vec2& p);

    // Anchor and pivot at `anchor`, the pivot `position` away from it, `size` big.
    void Place(const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& size);
    // Fills the parent, inset by `inset` canvas units on every side.
    void Stretch(float inset = 0.0f);

    // After layout (the canvas does it when asked): the size in canvas units,
    // the corners and centre in screen pixels (origin bottom-left).
    glm::vec2 rectSize() const { return rectMax_ - rectMin_; }
    glm::vec2 ScreenCenter() const;
    void ScreenCorners(glm::vec2 out[4]) const;  // clockwise from the top-left
    bool ContainsScreenPoint(const glm::vec2& p) const;
    // Where the centre of the element is in the world, at depth 0 (flying coins aim at labels).
    glm::vec3 WorldPosition() const;

    // The canvas this element is laid out on (nearest in its parents).
    Canvas* canvas() const;

    // Used by the canvas: canvas-to-screen frame of this element.
    glm::mat2 frame_{1.0f};
    glm::vec2 origin_{0.0f};
    glm::vec2 rectMin_{0.0f}, rectMax_{0.0f};  // local rectangle around the pivot
    bool laidOut_ = false;

    // Screen pixels of a local point of the element.
    glm::vec2 LocalToScreen(const glm::vec2& local) const { return frame_ * local + origin_; }

private:
    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
};
