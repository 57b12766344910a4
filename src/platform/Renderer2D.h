#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/DrawOrder.h"

// The frame's draw list. Everything drawn in a frame is queued here as
// triangles with a draw order; Flush sorts the list back to front and hands
// runs that share a texture to SDL_RenderGeometry in one call each. All
// buffers are kept between frames, so a steady frame allocates nothing.
class Renderer2D {
public:
    explicit Renderer2D(SDL_Renderer* renderer);

    SDL_Renderer* Sdl() const { return renderer_; }

    // Starts a frame: clears the screen to `clear` and empties the list.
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

private:
    struct Command {
        DrawOrder order;
        uint32_t seq;
        SDL_Texture* texture;
        int vStart, vCount, iStart, iCount;
    };
    static bool Before(const Command& a, const Command& b);

    SDL_Renderer* renderer_;
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<uint32_t> sorted_;
    std::vector<SDL_Vertex> outVertices_;
    std::vector<int> outIndices_;
    int drawCalls_ = 0;
    int triangles_ = 0;
};
