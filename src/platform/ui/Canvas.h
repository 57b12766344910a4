#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/object/Component.h"
#include "platform/object/Handle.h"
#include "platform/render/ScreenLayer.h"

struct RenderContext;
class GameObject;
class Transform;
class UIGraphic;
class UIRect;

// A screen-space canvas laid out against a reference resolution (1920 × 1080)
// and scaled with the window: with match = 1 (height) one canvas unit is
// screen height / 1080 pixels and the canvas is as wide as the screen's
// aspect makes it, so elements anchored to the sides stay on screen at any
// aspect. Drawn after the world, canvases by sorting order, graphics in
// hierarchy order (children over their parents).
class Canvas : public Component, public ScreenLayer {
public:
    Canvas();
    ~Canvas() override;

    int sortingOrder() const override { return sortingOrder_; }
    bool Shown() const override { return isActiveAndEnabled(); }
    void SetSortingOrder(int o) { sortingOrder_ = o; }
    const glm::vec2& referenceResolution() const { return reference_; }
    void SetReferenceResolution(const glm::vec2& r) { reference_ = r; }
    // 0 = match the width, 1 = match the height (the game's setting), in between blends.
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = m; }

    // Screen pixels per canvas unit, and the canvas size in canvas units.
    float scaleFactor() const;
    // Every canvas's scale is multiplied by this (the player's interface size; 1 by default).
    static void SetUserScale(float scale);
    static float userScale();
    glm::vec2 size() const;

    // Lays out every element now (once per frame and screen size unless forced).
    void EnsureLayout(bool force = false);
    // Lays out just `rect` and the rectangles it sits in, as EnsureLayout would lay them out,
    // unless the canvas was laid out whole in this frame (where one element stands on the
    // screen needs no layout of all the others).
    void EnsureLaidOut(const UIRect& rect);
    // The topmost graphic that takes touches at the screen point (origin bottom-left); null if none.
    UIGraphic* Raycast(const glm::vec2& screenPoint);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Draw(RenderContext& ctx, int rank) override;

private:
    void CollectGraphics(GameObject& go);
    // Lists a graphic just drawn in the frame's census.
    void Count(const UIGraphic& g, const RenderContext& ctx, int firstCommand, int rank, int order) const;
    void LayoutChildren(Transform& parent, const UIRect* parentRect, const glm::mat2& frame, const glm::vec2& origin,
                        glm::vec2 pmin, glm::vec2 pmax);
    // One rectangle of the layout in its parent's frame, origin and rectangle.
    static void Place(UIRect& r, Transform& t, const glm::mat2& frame, const glm::vec2& origin, glm::vec2 pmin,
                      glm::vec2 pmax);

    int sortingOrder_ = 0;
    glm::vec2 reference_{1920.0f, 1080.0f};
    float match_ = 1.0f;
    // The last scale worked out and what it was made from (a logarithm and a power each time;
    // the layouts ask every frame).
    struct ScaleMemo {
        float w = -1.0f, h = -1.0f, refX = 0.0f, refY = 0.0f, match = 0.0f, user = 0.0f, scale = 1.0f;
    };
    mutable ScaleMemo scaleMemo_;
    std::vector<Handle<UIGraphic>> graphics_;  // in draw order, from the last layout
    int64_t layoutFrame_ = -1;
    int layoutW_ = 0, layoutH_ = 0;
};
