#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/object/Component.h"
#include "platform/object/Handle.h"

class Canvas;

class UIRect;

// Keeps the bottom strip readable on every window shape. The strip's pieces (the three
// upgrade buttons, then the booster places) are laid out in one of two arrangements of
// canvas units, at the bottom centre, with the background across the whole width as high as
// the arrangement:
//  - wide (a landscape canvas at least `narrowBelowWidth` wide): one row, scaled down only when
//    the canvas is narrower than the row;
//  - narrow (a portrait canvas, or a narrower one): the boosters in a row above the upgrades,
//    scaled to fill the width. Its size on the screen is then a fixed share of the window's
//    width, however the canvas itself is scaled.
// Either way the strip is no taller than the band under the ground line (where the main
// camera shows `groundY`), so it never covers the play field.
class UpgradeStripLayout : public Component {
public:
    struct Arrangement {
        glm::vec2 size{0.0f};            // canvas units, before scaling
        std::vector<glm::vec2> centers;  // one per piece, from the bottom-left of `size`
    };

    // Parts of its own object (its children, set in the scene), gone only with it: plain pointers.
    UIRect* panel = nullptr;       // holds the pieces; scaled to fit
    UIRect* background = nullptr;  // across the bottom of the canvas
    std::vector<UIRect*> pieces;
    Arrangement wide;
    Arrangement narrow;
    float narrowBelowWidth = 0.0f;  // landscape canvases narrower than this use `narrow`
    float groundY = 0.0f;           // world y of the ground line the strip stays under

    // Lays the strip out for a canvas of that size with `room` canvas units under the ground
    // line (no limit when not positive).
    void Apply(const glm::vec2& canvasSize, float room);
    bool isNarrow() const { return narrow_; }

    void Awake() override;
    // After the camera's LateUpdate (it fits the view to the window first).
    void LateUpdate() override;

private:
    Handle<Canvas> canvas_;  // the strip's, found once (not by a walk up its parents every frame)
    glm::vec2 appliedSize_{-1.0f};
    float appliedRoom_ = -1.0f;
    bool narrow_ = false;
};
