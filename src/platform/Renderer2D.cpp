#include "platform/Renderer2D.h"

#include <algorithm>

Renderer2D::Renderer2D(SDL_Renderer* renderer) : renderer_(renderer) {
    commands_.reserve(2048);
    vertices_.reserve(8192);
    indices_.reserve(12288);
}

void Renderer2D::Begin(SDL_Color clear) {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

Renderer2D::Mesh Renderer2D::Triangles(SDL_Texture* texture, int vertexCount, int indexCount,
                                       const DrawOrder& order) {
    Command c{order, static_cast<uint32_t>(commands_.size()), texture, static_cast<int>(vertices_.size()),
              vertexCount, static_cast<int>(indices_.size()), indexCount};
    commands_.push_back(c);
    vertices_.resize(vertices_.size() + vertexCount);
    indices_.resize(indices_.size() + indexCount);
    return Mesh{vertices_.data() + c.vStart, indices_.data() + c.iStart};
}

void Renderer2D::Quad(SDL_Texture* texture, const SDL_FPoint corners[4], float u0, float v0, float u1, float v1,
                      SDL_Color color, const DrawOrder& order) {
    Mesh m = Triangles(texture, 4, 6, order);
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        m.vertices[i].position = corners[i];
        m.vertices[i].color = color;
        m.vertices[i].tex_coord = SDL_FPoint{us[i], vs[i]};
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    std::copy(kQuad, kQuad + 6, m.indices);
}

void Renderer2D::Rect(float x, float y, float w, float h, SDL_Color color, const DrawOrder& order) {
    const SDL_FPoint c[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    Quad(nullptr, c, 0, 0, 1, 1, color, order);
}

// Stage decides first, then layer, then order, smaller values being drawn earlier. Depth runs the
// other way: depth 5 is drawn before depth 2, which then covers it. The sequence number settles
// full ties in queueing order, which std::sort alone would not keep.
bool Renderer2D::Before(const Command& a, const Command& b) {
    if (a.order.stage != b.order.stage) return a.order.stage < b.order.stage;
    if (a.order.layer != b.order.layer) return a.order.layer < b.order.layer;
    if (a.order.order != b.order.order) return a.order.order < b.order.order;
    if (a.order.depth != b.order.depth) return a.order.depth > b.order.depth;
    return a.seq < b.seq;
}

void Renderer2D::Flush() {
    drawCalls_ = 0;
    triangles_ = 0;
    sorted_.resize(commands_.size());
    for (uint32_t i = 0; i < sorted_.size(); ++i) sorted_[i] = i;
    std::sort(sorted_.begin(), sorted_.end(),
              [this](uint32_t a, uint32_t b) { return Before(commands_[a], commands_[b]); });

    outVertices_.clear();
    outIndices_.clear();
    SDL_Texture* current = nullptr;
    auto submit = [&]() {
        if (outIndices_.empty()) return;
        SDL_RenderGeometry(renderer_, current, outVertices_.data(), static_cast<int>(outVertices_.size()),
                           outIndices_.data(), static_cast<int>(outIndices_.size()));
        ++drawCalls_;
        triangles_ += static_cast<int>(outIndices_.size() / 3);
        outVertices_.clear();
        outIndices_.clear();
    };
    for (uint32_t idx : sorted_) {
        const Command& c = commands_[idx];
        if (c.iCount == 0) continue;
        if (c.texture != current) {
            submit();
            current = c.texture;
        }
        int base = static_cast<int>(outVertices_.size());
        outVertices_.insert(outVertices_.end(), vertices_.begin() + c.vStart, vertices_.begin() + c.vStart + c.vCount);
        for (int i = 0; i < c.iCount; ++i) outIndices_.push_back(base + indices_[c.iStart + i]);
    }
    submit();
}
