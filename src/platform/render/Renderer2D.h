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
// On SDL's software renderer every pixel drawn costs: the leading part of the
// sorted list that is the same as in the last frame (the landscape behind
// everything, most of the time) is drawn once into a picture of the screen's
// size and copied from there while it stays the same, which gives the same
// pixels as drawing it again.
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
    // Commands the last Flush copied from the kept picture instead of drawing them.
    int LastFromKept() const { return fromKept_; }
    // Whether the unchanged leading part is kept (on by default on the software renderer).
    void SetKeepUnchanged(bool on);

private:
    struct Command {
        DrawOrder order;
        uint32_t seq;
        SDL_Texture* texture;
        int vStart, vCount, iStart, iCount;
    };
    static bool Before(const Command& a, const Command& b);
    // How many leading sorted commands are the same as last frame's.
    size_t SameAsLastFrame() const;
    // Draws sorted_[from, to).
    void Draw(size_t from, size_t to);
    void KeepThisFrame();
    bool DrawKept(size_t count);  // draws the first `count` commands into the kept picture

    SDL_Renderer* renderer_;
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<uint32_t> sorted_;
    std::vector<SDL_Vertex> outVertices_;
    std::vector<int> outIndices_;
    SDL_Color clear_{0, 0, 0, 255};
    int drawCalls_ = 0;
    int triangles_ = 0;
    // Last frame's sorted commands (texture, counts, vertices, local indices), to compare with.
    struct Last {
        SDL_Texture* texture;
        int vCount, iCount;
    };
    std::vector<Last> last_;
    std::vector<SDL_Vertex> lastVertices_;
    std::vector<int> lastIndices_;
    SDL_Color lastClear_{0, 0, 0, 0};
    // The picture of the first kept_ commands of the sorted list (0: none).
    bool keepUnchanged_ = false;
    SDL_Texture* keptPicture_ = nullptr;
    int keptWidth_ = 0, keptHeight_ = 0;
    size_t kept_ = 0;
    long long frame_ = 0, keptFrame_ = 0;
    int fromKept_ = 0;
};
