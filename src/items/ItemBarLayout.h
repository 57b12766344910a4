#pragma once
#include <utility>
#include <vector>

#include "platform/object/Handle.h"
#include "platform/object/Component.h"

class Canvas;
class Text;
class UIRect;

// Keeps the item bar in its place on every window shape: a column at the left edge from just
// under the top bar (one row or two) down to the ground line, or, where the tank stands under
// the column (narrow windows show the play field closer to the tank), down to the tank's top;
// scaled down when the column is shorter than the bar, and with the field where the view shows
// the field bigger than a landscape window does.
class ItemBarLayout : public Component {
public:
    Handle<UIRect> bar;     // the item bar; laid out with its pivot at its top-left corner
    Handle<UIRect> topBar;  // the top bar's backdrop (its height is the bar's, one row or two)
    float left = 10.0f;        // canvas units from the left edge
    float gapBelowTopBar = 36.0f;
    float gapAbove = 8.0f;  // over the ground line or the tank
    float height = 740.0f;  // the bar at scale 1
    float width = 124.0f;
    float groundY = 0.0f;        // world y of the ground line
    float tankHalfWidth = 1.7f;  // the tank's body, from its centre (world units)
    float tankHalfHeight = 1.15f;
    // The bar scales with the field: a slot (height / 7) is at most this many world units, so a
    // view that shows the field bigger (portrait) gets a smaller bar... (0: not scaled so)
    float slotWorld = 1.8f;
    // ...but never so small that its labels' lines (labelFont canvas units, a line about 1.18
    // of that high) come out under minTextPixels.
    float labelFont = 20.0f;
    float minTextPixels = 12.0f;

    // Lays the bar out for the screen and the view as they are now.
    void Arrange();
    float scale() const { return scale_; }

    // Laid out at once, so the buttons are in place before the first frame (taps, the unlock
    // panel's flight), and again after the camera (it fits the view to the window) and the top
    // bar have arranged theirs whenever one of them has changed.
    void Awake() override { LateUpdate(); }
    void LateUpdate() override;

private:
    Handle<Canvas> canvas_;  // the bar's, found once (a walk up its parents every frame cost more than the rest)
    int screenWidth_ = 0, screenHeight_ = 0;
    float orthoSize_ = 0.0f, topBarHeight_ = -1.0f, scaleFactor_ = 0.0f;
    void KeepLabelsReadable(float px);
    std::vector<std::pair<Handle<Text>, float>> labels_;  // the bar's texts and the font each was built with
    float scale_ = 1.0f;
};
