#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/object/Component.h"
#include "platform/render/DrawOrder.h"

struct RenderContext;
class RendererModule;

// Base of everything drawn in the world: sprites, texts, particles, trails,
// lines. Drawn back to front by sorting layer, order in layer, then depth.
// A renderer that leaves the camera's view after having been in it gets
// OnBecameInvisible (sent to its object), drawn or not (headless too). Only renderers whose
// object has a component declaring OnBecameInvisible are watched.
class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(const std::string& name);
    int sortingLayerID() const { return sortingLayer_; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Whether it was in the camera's view when last checked; always false on an object without
    // an OnBecameInvisible listener (those are not checked).
    bool isVisible() const { return visible_; }

    void OnEnable() override;
    void OnDisable() override;

    // For the renderer module.
    virtual void Draw(RenderContext& ctx) = 0;
    // The world rectangle it covers; false when there is nothing to show.
    virtual bool WorldBounds(glm::vec2* min, glm::vec2* max) = 0;
    // Starts what its next Draw will need (art rasterised off the main thread). The module
    // calls it before the first draw after the renderer was switched on or ArtChanged.
    virtual void PrepareArt(RenderContext& ctx) {}
    DrawOrder Order() const;

protected:
    // Subclasses call this when what they draw changed (another picture, another size).
    void ArtChanged();

private:
    friend class RendererModule;
    std::string sortingLayerName_ = "Default";
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    bool visible_ = false;
    bool prepareQueued_ = false;  // in the module's list of renderers to prepare
    int moduleSlot_ = -1;         // where it stands in the module's list of renderers; -1: not in it
};
