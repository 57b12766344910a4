#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/DrawOrder.h"

struct RenderContext;
class Component;
class GameObject;

// What one drawn frame showed, for tests that look: every sprite, text, particle system, trail,
// line and UI graphic that was switched on and had something to show, with its object's name,
// where it landed on the screen, where it sat in the back-to-front order and whether it was
// culled. Taken only when asked (RendererModule::DrawFrame(&census)); a normal frame passes no
// census and records nothing.
//
//   FrameCensus c = harness.Census();
//   for (const CensusEntry* e : c.Named("Projectile")) if (e->drawn && e->InsideScreen(c)) ...
struct CensusEntry {
    enum class Kind : uint8_t { Sprite, WorldText, Particles, Trail, Line, UiImage, UiText, Other, Any };

    std::string name;    // the object's name
    std::string canvas;  // the object name of the canvas it was drawn on; empty in the world
    std::string text;    // what a text showed (as set, before translation); empty otherwise
    Kind kind = Kind::Other;  // never Any, which only asks for every kind
    // The screen rectangle in pixels, origin top-left, y down: the box of what was drawn, or
    // for what was not drawn (culled, transparent) the box it would have covered.
    float x = 0, y = 0, w = 0, h = 0;
    // The renderer's order in its sorting layer; for UI the canvas's sorting order.
    int sortingOrder = 0;
    DrawOrder order;  // the full place in the draw list
    // Outside the camera's view, so nothing was drawn (never for UI).
    bool culled = false;
    // It put at least one triangle on the screen (false when culled, fully transparent or empty).
    bool drawn = false;
    float alpha = 0;  // the highest alpha it drew with, 0..1
    int pieces = 0;   // quads or meshes drawn: particles of a system, glyphs of a text

    bool ui() const { return order.stage == DrawOrder::Ui; }
    // Wholly inside a screen of that size.
    bool Inside(int width, int height) const;
    // The two rectangles share some area.
    bool Overlaps(const CensusEntry& other) const;
};

class FrameCensus {
public:
    // Entries back to front: a later entry is drawn over an earlier one.
    const std::vector<CensusEntry>& entries() const { return entries_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Every entry of an object with that name (in draw order).
    std::vector<const CensusEntry*> Named(const std::string& name) const;
    // Every entry drawn on the canvas with that object name.
    std::vector<const CensusEntry*> OnCanvas(const std::string& canvas) const;
    // How many entries of that name (and kind) were drawn, and of those how many lie wholly on
    // the screen. A shell is a sprite and a trail of the same name.
    int CountDrawn(const std::string& name, CensusEntry::Kind kind = CensusEntry::Kind::Any) const;
    int CountDrawnInside(const std::string& name, CensusEntry::Kind kind = CensusEntry::Kind::Any) const;
    // The entries drawn after `e` whose rectangle overlaps it (what may cover it).
    std::vector<const CensusEntry*> DrawnOver(const CensusEntry& e) const;

    // For the renderer module and the canvases, while a frame is drawn.
    void Start(int width, int height);
    // Records `who` (a renderer or UI graphic) after its draw queued the draw list's commands
    // from `firstCommand` on. `e` comes with the canvas, order, sorting order, culling and the
    // box it would cover if it drew nothing (w = 0: none; then it is left out unless it drew);
    // the rest is filled in here (a UI graphic's kind and text its canvas fills in).
    void Record(const Component& who, const RenderContext& ctx, int firstCommand, CensusEntry e);
    // Sorts the entries back to front.
    void Finish();

private:
    std::vector<CensusEntry> entries_;
    std::vector<uint32_t> seq_;
    int width_ = 0, height_ = 0;
};
