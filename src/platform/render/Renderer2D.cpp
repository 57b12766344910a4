#include "platform/render/Renderer2D.h"

#include <algorithm>
#include <cstring>

namespace {
// A leading part shorter than this is drawn each frame (a picture would not pay for its copy).
constexpr size_t kMinKept = 2;
// A kept part that could grow (more leading commands stayed the same) is made again at most
// this often, so that something changing now and then just after it does not redraw it each frame.
constexpr long long kRegrowFrames = 60;
}  // namespace

Renderer2D::Renderer2D(SDL_Renderer* renderer) : renderer_(renderer) {
    commands_.reserve(2048);
    vertices_.reserve(8192);
    indices_.reserve(12288);
    SDL_RendererInfo info;
    keepUnchanged_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
                     (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

Renderer2D::~Renderer2D() {
    if (keptPicture_) SDL_DestroyTexture(keptPicture_);
}

// The kept picture and last frame's list are compared by content, so switching this off for a
// frame and on again keeps them right.
void Renderer2D::SetKeepUnchanged(bool on) { keepUnchanged_ = on; }

void Renderer2D::Begin(SDL_Color clear) {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    clear_ = clear;
}

Renderer2D::Mesh Renderer2D::Triangles(SDL_Texture* texture, int vertexCount, int indexCount, const DrawOrder& order) {
    Command c{order,       static_cast<uint32_t>(commands_.size()), texture,   static_cast<int>(vertices_.size()),
              vertexCount, static_cast<int>(indices_.size()),       indexCount};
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
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    std::copy(kQuad, kQuad + 6, m.indices);
}

void Renderer2D::Rect(float x, float y, float w, float h, SDL_Color color, const DrawOrder& order) {
    const SDL_FPoint c[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    Quad(nullptr, c, 0, 0, 1, 1, color, order);
}

bool Renderer2D::Before(const Command& a, const Command& b) { return DrawnBefore(a.order, a.seq, b.order, b.seq); }

bool Renderer2D::QueuedSince(int from, SDL_FRect* box, float* alpha, int* commands) const {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    Uint8 a = 0;
    int n = 0;
    for (size_t k = static_cast<size_t>(std::max(from, 0)); k < commands_.size(); ++k) {
        const Command& c = commands_[k];
        if (c.iCount == 0) continue;
        ++n;
        for (int v = c.vStart; v < c.vStart + c.vCount; ++v) {
            const SDL_Vertex& p = vertices_[v];
            x0 = std::min(x0, p.position.x);
            y0 = std::min(y0, p.position.y);
            x1 = std::max(x1, p.position.x);
            y1 = std::max(y1, p.position.y);
            a = std::max(a, p.color.a);
        }
    }
    if (n == 0) return false;
    *box = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
    *alpha = a / 255.0f;
    *commands = n;
    return true;
}

size_t Renderer2D::SameAsLastFrame() const {
    if (std::memcmp(&clear_, &lastClear_, sizeof clear_) != 0) return 0;
    const size_t n = std::min(sorted_.size(), last_.size());
    size_t v = 0, i = 0, same = 0;
    for (; same < n; ++same) {
        const Command& c = commands_[sorted_[same]];
        const Last& l = last_[same];
        if (c.texture != l.texture || c.vCount != l.vCount || c.iCount != l.iCount) break;
        if (std::memcmp(&vertices_[c.vStart], &lastVertices_[v], sizeof(SDL_Vertex) * c.vCount) != 0) break;
        if (std::memcmp(&indices_[c.iStart], &lastIndices_[i], sizeof(int) * c.iCount) != 0) break;
        v += c.vCount;
        i += c.iCount;
    }
    return same;
}

void Renderer2D::KeepThisFrame() {
    last_.clear();
    lastVertices_.clear();
    lastIndices_.clear();
    for (uint32_t idx : sorted_) {
        const Command& c = commands_[idx];
        last_.push_back(Last{c.texture, c.vCount, c.iCount});
        lastVertices_.insert(lastVertices_.end(), vertices_.begin() + c.vStart,
                             vertices_.begin() + c.vStart + c.vCount);
        lastIndices_.insert(lastIndices_.end(), indices_.begin() + c.iStart, indices_.begin() + c.iStart + c.iCount);
    }
    lastClear_ = clear_;
}

bool Renderer2D::DrawKept(size_t count) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    if (!keptPicture_ || w != keptWidth_ || h != keptHeight_) {
        if (keptPicture_) SDL_DestroyTexture(keptPicture_);
        // The screen's own format, so that drawing into it blends exactly as on the screen.
        const Uint32 format = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer_));
        keptPicture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
        keptWidth_ = w;
        keptHeight_ = h;
        if (!keptPicture_) return false;
        SDL_SetTextureBlendMode(keptPicture_, SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(renderer_, keptPicture_) != 0) return false;
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
    Draw(0, count);
    SDL_SetRenderTarget(renderer_, nullptr);
    kept_ = count;
    keptFrame_ = frame_;
    return true;
}

void Renderer2D::Flush() {
    drawCalls_ = 0;
    triangles_ = 0;
    fromKept_ = 0;
    ++frame_;
    sorted_.resize(commands_.size());
    for (uint32_t i = 0; i < sorted_.size(); ++i) sorted_[i] = i;
    std::sort(sorted_.begin(), sorted_.end(),
              [this](uint32_t a, uint32_t b) { return Before(commands_[a], commands_[b]); });

    size_t from = 0;
    if (keepUnchanged_) {
        // The kept picture holds the first kept_ commands of last frame's list; it serves while
        // this frame starts with the same ones.
        const size_t same = SameAsLastFrame();
        const bool fresh = kept_ > 0 && same >= kept_;
        const bool regrow = fresh && same > kept_ && frame_ - keptFrame_ >= kRegrowFrames;
        if (!fresh || regrow) kept_ = 0;
        if (kept_ == 0 && same >= kMinKept && !DrawKept(same)) kept_ = 0;
        if (kept_ > 0) {
            SDL_RenderCopy(renderer_, keptPicture_, nullptr, nullptr);
            from = kept_;
            fromKept_ = static_cast<int>(kept_);
        }
        KeepThisFrame();
    }
    if (from == 0) {
        SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
        SDL_RenderClear(renderer_);
    }
    Draw(from, sorted_.size());
}

void Renderer2D::Draw(size_t from, size_t to) {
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
    for (size_t k = from; k < to; ++k) {
        const Command& c = commands_[sorted_[k]];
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
