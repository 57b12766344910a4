#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/render/DrawOrder.h"

// The frame's draw list. Everything drawn in a frame is queued here as
// triangles with a draw order; Flush sorts the list back to front and hands
// runs that share a texture to SDL_RenderGeometry in one call each. All
// buffers are kept between frames, so a steady frame allocates nothing.
//
// On SDL's software renderer every pixel drawn costs, so the frame is drawn
// into a picture of the screen's size that is kept from frame to frame: only
// the places where something changed since the last frame are drawn again
// (every command that touches them, in order, clipped to them), and the
// picture is copied to the screen. That gives the same pixels as drawing
// everything again: a command is compared by texture, vertices, indices and
// order; what stayed keeps its order relative to the rest that stayed; and a
// command is cut by a clip only where SDL draws it pixel by pixel (triangles,
// flat rectangles, textures at their own size). Big textured rectangles drawn
// at another size are scaled once into a copy at their size and kept (SDL
// scales such a rectangle that reaches past the screen's edge into a new
// surface every frame otherwise); smaller scaled ones are never cut: the
// place drawn again grows to hold them. Big upright rectangles are set on
// whole pixels with a whole size, so a moving one keeps one copy.
class Renderer2D {
public:
    explicit Renderer2D(SDL_Renderer* renderer);
    ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    SDL_Renderer* Sdl() const { return renderer_; }

    // Starts a frame: empties the list; the screen is cleared to `clear` when it is drawn.
    void Begin(SDL_Color clear);

    // A textured quad; corners clockwise from the top-left, in screen pixels.
    // (u0, v0)–(u1, v1) is the part of the texture, in 0..1. Null texture = flat colour.
    void Quad(SDL_Texture* texture, const SDL_FPoint corners[4], float u0, float v0, float u1, float v1,
              SDL_Color color, const DrawOrder& order);
    // An axis-aligned flat rectangle in screen pixels.
    void Rect(float x, float y, float w, float h, SDL_Color color, const DrawOrder& order);

    // Reserves triangles for a custom mesh (lines, trails, radial fills): returns
    // `vertexCount` vertices to fill and `indexCount` indices to fill with
    // indices local to the mesh (0 .. vertexCount−1).
    struct Mesh {
        SDL_Vertex* vertices;
        int* indices;
    };
    Mesh Triangles(SDL_Texture* texture, int vertexCount, int indexCount, const DrawOrder& order);

    // Sorts and draws everything queued since Begin.
    void Flush();

    // Counters of the last Flush, for tests and benchmarks.
    int LastDrawCalls() const { return drawCalls_; }
    int LastTriangles() const { return triangles_; }
    int Queued() const { return static_cast<int>(commands_.size()); }
    // The screen box, the highest alpha and the number of the commands queued from the
    // `from`-th on (the frame census asks after each drawing); false when they drew nothing.
    bool QueuedSince(int from, SDL_FRect* box, float* alpha, int* commands) const;
    // The share of the screen's pixels the last Flush drew again (1: all of it, as without the
    // kept picture), and the number of places it drew again (0 when it drew everything).
    double LastRedrawn() const { return redrawn_; }
    int LastPlaces() const { return places_; }
    // The scaled copies of textures kept now.
    int ScaledCopies() const { return static_cast<int>(scaled_.size()); }
    // Whether the frame is kept from frame to frame (on by default on the software renderer).
    void SetKeepUnchanged(bool on);
    // A texture about to be destroyed: nothing made from it may be used again.
    void Forget(SDL_Texture* texture);

private:
    struct Command {
        DrawOrder order;
        uint32_t seq;
        SDL_Texture* texture;
        int vStart, vCount, iStart, iCount;
        bool quad;  // made by Quad: two triangles 0-1-2, 0-2-3
        bool cut;   // a huge rectangle cut to the screen (ClipHugeRectangle): never given a copy
    };
    // Screen pixels a command may touch, [x0, x1) × [y0, y1), clamped to the screen.
    struct Box {
        int x0, y0, x1, y1;
        bool Empty() const { return x0 >= x1 || y0 >= y1; }
        bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
        bool Holds(const Box& o) const { return o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1; }
    };
    // What the last Flush worked out for the k-th sorted command.
    struct Facts {
        uint64_t key;         // texture, vertices, indices and order
        Box box;
        bool cuttable;        // a clip cuts it exactly where SDL would draw it
        int scaled;           // index into scaled_ or −1
    };
    // A textured rectangle's picture scaled to the size it is drawn at.
    struct Scaled {
        SDL_Texture* from;
        SDL_Rect part;
        int w, h;
        SDL_Texture* texture;
        long long used;
    };

    static bool Before(const Command& a, const Command& b);
    void Examine(int width, int height);
    // A big upright rectangle on whole pixels with a whole size (software renderer): SDL draws it
    // at whole pixels anyway, but cuts its size from the corners' difference, which flickers by a
    // pixel as it moves and would keep a scaled copy of each size.
    static void SnapBigRectangle(SDL_FPoint p[4]);
    // An upright rectangle many screens big (the fog band) cut to the screen, its picture's part
    // with it: SDL would otherwise scale the whole of it into a surface of its drawn size for
    // every frame (tens of megabytes), and a kept copy would be as big. False when left as it is.
    bool ClipHugeRectangle(SDL_FPoint p[4], float us[4], float vs[4]) const;
    int ScaledCopy(SDL_Texture* from, const SDL_Rect& part, int w, int h);
    void DropUnusedScaled();
    // Draws the sorted commands listed in `which` (indices into sorted_).
    void Draw(const std::vector<uint32_t>& which);
    void DrawAll();
    bool EnsurePicture(int width, int height);
    // Marks the places that differ from the last frame; false when everything is to be drawn.
    bool FindChanges(int width, int height);
    void MarkTiles(const Box& b);
    void KeepThisFrame();

    SDL_Renderer* renderer_;
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<uint32_t> sorted_;
    std::vector<uint32_t> all_, pass_;
    std::vector<SDL_Vertex> outVertices_;
    std::vector<int> outIndices_;
    SDL_Color clear_{0, 0, 0, 255};
    int outW_ = 0, outH_ = 0;  // the screen's size when the frame began
    int drawCalls_ = 0;
    int triangles_ = 0;
    double redrawn_ = 1.0;
    int places_ = 0;
    bool software_ = false;
    bool keepUnchanged_ = false;
    long long frame_ = 0;

    std::vector<Facts> facts_;
    std::vector<Scaled> scaled_;

    // The kept picture and what it shows (the sorted keys and boxes of the frame drawn into it).
    SDL_Texture* picture_ = nullptr;
    int pictureW_ = 0, pictureH_ = 0;
    bool pictureValid_ = false;
    SDL_Color pictureClear_{0, 0, 0, 0};
    std::vector<uint64_t> lastKeys_;
    std::vector<Box> lastBoxes_;
    // Matching this frame's commands to the last frame's.
    std::vector<std::pair<uint64_t, uint32_t>> byKeyNow_, byKeyLast_;
    std::vector<int> match_, tails_, tailAt_, previous_;
    std::vector<uint8_t> stays_, lastStays_;
    // Places drawn again: tiles of kTile pixels, then rectangles.
    std::vector<uint8_t> tiles_;
    int tilesX_ = 0, tilesY_ = 0;
    std::vector<Box> placeList_, open_;
};
