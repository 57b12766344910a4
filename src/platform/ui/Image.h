#pragma once

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/UIGraphic.h"

// A UI picture: a sprite (or a flat colour without one) over its rectangle,
// tinted by its colour, optionally filled only in part (cooldown overlays):
// horizontally, vertically or radially (360°, from the top, clockwise by default).
class Image : public UIGraphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    // Horizontal: Left / Right. Vertical: Bottom / Top. Radial: where the sweep starts.
    enum class FillOrigin { Bottom, Right, Top, Left };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }

    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin o) { fillOrigin_ = o; }
    bool fillClockwise() const { return clockwise_; }
    void SetFillClockwise(bool c) { clockwise_ = c; }

    // The rectangle's size becomes the sprite's size in canvas units (pixels).
    void SetNativeSize();

    void DrawUi(RenderContext& ctx, int rank, int order) override;

private:
    std::shared_ptr<Sprite> sprite_;
    FillMethod fillMethod_ = FillMethod::None;
    FillOrigin fillOrigin_ = FillOrigin::Top;
    float fillAmount_ = 1.0f;
    bool clockwise_ = true;
};
