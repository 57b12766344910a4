#pragma once

#include "platform/frame/Color.h"
#include "platform/object/Component.h"

struct RenderContext;
class UIRect;

// Base of what a canvas draws (images, texts): a colour, a tint set by the
// button or toggle that uses it, and whether touches stop at it.
class UIGraphic : public Component {
public:
    UIGraphic();

    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // The colour the selectable that owns it multiplies in (pressed, disabled).
    void SetTint(const Color& c) { tint_ = c; }
    Color DrawColor() const;

    UIRect* rect() const { return rect_; }

    // Draws into the screen; `rank` orders canvases, `order` the graphics in one.
    virtual void DrawUi(RenderContext& ctx, int rank, int order) = 0;

protected:
    UIRect* rect_;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};
