#include "platform/render/StripMesh.h"

#include <algorithm>

#include "platform/render/RenderContext.h"
#include "platform/render/Renderer2D.h"

namespace {
Uint8 To8(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

void StripMesh::Draw(RenderContext& ctx, const glm::vec2* pts, const float* widths, const Color* colors,
                     std::size_t count, const DrawOrder& order) {
    if (count < 2) return;
    Renderer2D::Mesh m =
        ctx.draw->Triangles(nullptr, static_cast<int>(count * 2), static_cast<int>((count - 1) * 6), order);
    for (std::size_t i = 0; i < count; ++i) {
        // The normal at a point averages its two segments, so joins close.
        glm::vec2 d(0.0f);
        if (i > 0) d += pts[i] - pts[i - 1];
        if (i + 1 < count) d += pts[i + 1] - pts[i];
        float len = glm::length(d);
        glm::vec2 n = len > 1e-6f ? glm::vec2(-d.y, d.x) / len : glm::vec2(0, 1);
        glm::vec2 off = n * (widths[i] * 0.5f);
        SDL_Color c{To8(colors[i].r), To8(colors[i].g), To8(colors[i].b), To8(colors[i].a)};
        m.vertices[i * 2] = SDL_Vertex{ctx.ToScreen(pts[i] + off), c, SDL_FPoint{0, 0}};
        m.vertices[i * 2 + 1] = SDL_Vertex{ctx.ToScreen(pts[i] - off), c, SDL_FPoint{0, 0}};
    }
    for (std::size_t i = 0; i + 1 < count; ++i) {
        int a = static_cast<int>(i * 2);
        int* idx = m.indices + i * 6;
        idx[0] = a;
        idx[1] = a + 1;
        idx[2] = a + 2;
        idx[3] = a + 1;
        idx[4] = a + 3;
        idx[5] = a + 2;
    }
}
