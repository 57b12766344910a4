#pragma once

struct RenderContext;

// Something the renderer draws over the world and the fog, in screen space: the UI's canvases.
// Layers are drawn by sorting order (lowest first; equal orders as they were added); rank counts
// the layers drawn so far in the frame. The renderer knows layers only through this, so the
// UI builds on drawing and not the other way round.
class ScreenLayer {
public:
    virtual int sortingOrder() const = 0;
    // Drawn this frame (its object active, itself enabled).
    virtual bool Shown() const = 0;
    virtual void Draw(RenderContext& ctx, int rank) = 0;

protected:
    ~ScreenLayer() = default;
};
