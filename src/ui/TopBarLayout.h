#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/object/Component.h"
#include "platform/object/Handle.h"

class GameObject;
class UIRect;

// Arranges the top bar for the width its canvas has (the canvas matches the screen's height, so
// a narrow window gives a narrow canvas): one row on wide screens (coins, level, diamonds, sound
// switch), two rows on narrow ones (level and sound switch above, the counters below), scaled
// down when even that does not fit. Also keeps the money booster's stars, a world effect riding
// with the camera, over the coin counter.
class TopBarLayout : public Component {
public:
    // One element of the bar: where it stands (its anchored position, in canvas units at scale 1)
    // in each arrangement. The element is scaled with the bar.
    struct Slot {
        UIRect* rect = nullptr;
        glm::vec2 oneRow{0.0f};
        glm::vec2 twoRows{0.0f};
        // An element that changes ends between the arrangements says the anchor of each
        // (negative: it keeps the anchor it was built with).
        glm::vec2 oneRowAnchor{-1.0f};
        glm::vec2 twoRowsAnchor{-1.0f};
    };
    std::vector<Slot> slots;       // the rects here are the bar's own elements, gone only with it
    UIRect* bar = nullptr;         // the bar's backdrop, stretched across the top
    float rowHeight = 110.0f;      // one row of the bar at scale 1
    UIRect* underBar = nullptr;    // placed just under the bar, not scaled (the bonus time)
    float underBarGap = 5.0f;      // between the bar and the top of that element
    // Placed under the bar, or under the bonus time while that shows, centred, and narrowed to
    // stay clear of the item bar at each side (the achievement toast).
    UIRect* toast = nullptr;
    float toastMargin = 0.16f;     // the part of the width kept free at each side of the toast
    float oneRowWidth = 1680.0f;   // the canvas width one row needs at scale 1
    float twoRowsWidth = 960.0f;   // and two rows
    float minOneRowScale = 0.75f;  // below this, two rows read better
    Handle<GameObject> stars;      // the money booster's stars (a child of the camera)
    UIRect* starsOver = nullptr;   // the element they surround

    // Arranges the bar for the canvas's current width (done whenever the screen, the view or
    // the interface size has changed since the last time).
    void Arrange();
    // The bar's height in canvas units as last arranged (the canvases of the screen share them).
    float BarHeight() const;

    void Start() override;
    void LateUpdate() override;

private:
    void PlaceStars();
    void PlaceToast(float barHeight);

    // What the arrangement was made for: the screen's size, the camera's view and the canvas's
    // width (which the interface size changes too).
    int screenWidth_ = 0, screenHeight_ = 0;
    float orthoSize_ = 0.0f;
    float canvasWidth_ = 0.0f;
    bool underBarShown_ = false;
    float barHeight_ = 0.0f;
};
