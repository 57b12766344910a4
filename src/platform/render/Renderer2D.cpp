#include "platform/render/Renderer2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// A textured rectangle drawn scaled at least this big (pixels) is scaled once and kept.
constexpr int kScaledArea = 16 * 16;
// A kept scaled copy not drawn for this many frames is freed; at most this many are kept (a
// picture whose size is tweened makes a new one each frame).
constexpr long long kScaledFrames = 120;
constexpr size_t kMaxScaled = 512;
// Upright textured rectangles of at least this many pixels are set on whole pixels (the
// software renderer), within this reach of the screen's corner (beyond, floats lose whole numbers).
constexpr float kSnapArea = 256.0f * 256.0f;
constexpr float kSnapReach = 1.0e6f;
// Upright textured rectangles covering more than this many screens are cut to the screen.
constexpr double kHugeScreens = 4.0;
// The places drawn again are found on tiles of this many pixels.
constexpr int kTile = 32;
// More than this share of the screen to draw again: everything is drawn.
constexpr double kMostOfTheScreen = 0.9;

uint64_t Mix(uint64_t h, uint32_t v) {
    h ^= v;
    h *= 0x100000001B3ull;
    return h ^ (h >> 29);
}
uint64_t MixBytes(uint64_t h, const void* p, size_t bytes) {  // bytes: a multiple of 4
    const unsigned char* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < bytes; i += 4) {
        uint32_t v;
        std::memcpy(&v, b + i, 4);
        h = Mix(h, v);
    }
    return h;
}
}  // namespace

Renderer2D::Renderer2D(SDL_Renderer* renderer) : renderer_(renderer) {
    commands_.reserve(2048);
    vertices_.reserve(8192);
    indices_.reserve(12288);
    SDL_RendererInfo info;
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
                (info.flags & SDL_RENDERER_TARGETTEXTURE);
    keepUnchanged_ = software_;
}

Renderer2D::~Renderer2D() {
    if (picture_) SDL_DestroyTexture(picture_);
    for (Scaled& s : scaled_) SDL_DestroyTexture(s.texture);
}

// The kept picture stays what the last kept frame drew, so switching this off for a frame and
// on again keeps it right.
void Renderer2D::SetKeepUnchanged(bool on) { keepUnchanged_ = on && software_; }

void Renderer2D::Forget(SDL_Texture* texture) {
    for (size_t i = 0; i < scaled_.size();) {
        if (scaled_[i].from == texture) {
            SDL_DestroyTexture(scaled_[i].texture);
            scaled_.erase(scaled_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    pictureValid_ = false;
}

void Renderer2D::Begin(SDL_Color clear) {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    clear_ = clear;
    if (SDL_GetRendererOutputSize(renderer_, &outW_, &outH_) != 0) outW_ = outH_ = 0;
}

Renderer2D::Mesh Renderer2D::Triangles(SDL_Texture* texture, int vertexCount, int indexCount, const DrawOrder& order) {
    Command c{order,
              static_cast<uint32_t>(commands_.size()),
              texture,
              static_cast<int>(vertices_.size()),
              vertexCount,
              static_cast<int>(indices_.size()),
              indexCount,
              false,
              false};
    commands_.push_back(c);
    vertices_.resize(vertices_.size() + vertexCount);
    indices_.resize(indices_.size() + indexCount);
    return Mesh{vertices_.data() + c.vStart, indices_.data() + c.iStart};
}

void Renderer2D::Quad(SDL_Texture* texture, const SDL_FPoint corners[4], float u0, float v0, float u1, float v1,
                      SDL_Color color, const DrawOrder& order) {
    Mesh m = Triangles(texture, 4, 6, order);
    commands_.back().quad = true;
    float us[4] = {u0, u1, u1, u0};
    float vs[4] = {v0, v0, v1, v1};
    SDL_FPoint p[4] = {corners[0], corners[1], corners[2], corners[3]};
    if (software_ && texture) {
        commands_.back().cut = ClipHugeRectangle(p, us, vs);
        SnapBigRectangle(p);
    }
    for (int i = 0; i < 4; ++i) {
        m.vertices[i].position = p[i];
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

bool Renderer2D::ClipHugeRectangle(SDL_FPoint p[4], float us[4], float vs[4]) const {
    // Corners clockwise from the top-left as Quad lays them out: u changes along x, v along y.
    if (!(p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x)) return false;
    const double w = outW_, h = outH_;
    const double dx = static_cast<double>(p[1].x) - p[0].x, dy = static_cast<double>(p[3].y) - p[0].y;
    if (w <= 0 || h <= 0 || !(std::fabs(dx * dy) > kHugeScreens * w * h)) return false;
    // One axis: the ends a and b (a at u or v = ta, b at tb) cut to [0, size].
    auto cut = [](float& a, float& b, float& ta, float& tb, double size) {
        const double lo = std::min(a, b), hi = std::max(a, b);
        const double nlo = std::clamp(lo, 0.0, size), nhi = std::clamp(hi, 0.0, size);
        const double span = static_cast<double>(b) - a, dt = static_cast<double>(tb) - ta;
        auto at = [&](double x) { return static_cast<float>(ta + dt * (x - a) / span); };
        const double na = a <= b ? nlo : nhi, nb = a <= b ? nhi : nlo;
        const float nta = at(na), ntb = at(nb);
        a = static_cast<float>(na);
        b = static_cast<float>(nb);
        ta = nta;
        tb = ntb;
    };
    float xl = p[0].x, xr = p[1].x, ul = us[0], ur = us[1];
    float yt = p[0].y, yb = p[3].y, vt = vs[0], vb = vs[3];
    cut(xl, xr, ul, ur, w);
    cut(yt, yb, vt, vb, h);
    if (xl == xr || yt == yb) return false;  // wholly off the screen: culled as it is
    p[0] = {xl, yt}, p[1] = {xr, yt}, p[2] = {xr, yb}, p[3] = {xl, yb};
    us[0] = us[3] = ul, us[1] = us[2] = ur;
    vs[0] = vs[1] = vt, vs[2] = vs[3] = vb;
    return true;
}

void Renderer2D::SnapBigRectangle(SDL_FPoint p[4]) {
    const bool upright = (p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x) ||
                         (p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y);
    if (!upright) return;
    const float x0 = std::min(p[0].x, p[2].x), x1 = std::max(p[0].x, p[2].x);
    const float y0 = std::min(p[0].y, p[2].y), y1 = std::max(p[0].y, p[2].y);
    if (!((x1 - x0) * (y1 - y0) >= kSnapArea) || !(std::fabs(x0) < kSnapReach && std::fabs(y0) < kSnapReach)) return;
    // SDL reads the corner cut towards zero and the size cut from the difference of the corners;
    // here the size is rounded instead, so the corner stays and the far edge moves by a pixel at
    // most. Whole numbers this small are exact in a float.
    const float sx0 = std::trunc(x0), sy0 = std::trunc(y0);
    const float sx1 = sx0 + std::round(x1 - x0), sy1 = sy0 + std::round(y1 - y0);
    for (int i = 0; i < 4; ++i) {
        p[i].x = p[i].x == x0 ? sx0 : sx1;
        p[i].y = p[i].y == y0 ? sy0 : sy1;
    }
}

int Renderer2D::ScaledCopy(SDL_Texture* from, const SDL_Rect& part, int w, int h) {
    for (size_t i = 0; i < scaled_.size(); ++i) {
        Scaled& s = scaled_[i];
        if (s.from == from && s.w == w && s.h == h && s.part.x == part.x && s.part.y == part.y &&
            s.part.w == part.w && s.part.h == part.h) {
            s.used = frame_;
            return static_cast<int>(i);
        }
    }
    if (scaled_.size() >= kMaxScaled) return -1;
    // What SDL's software renderer does with a rectangle that reaches past the screen: the part
    // scaled as it is (no blending, no tint) into a picture of the drawn size, which is then
    // drawn at its own size with the texture's blending and the rectangle's tint.
    Uint32 format = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    if (SDL_QueryTexture(from, &format, nullptr, nullptr, nullptr) != 0) return -1;
    SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return -1;
    SDL_GetTextureBlendMode(from, &blend);
    SDL_GetTextureColorMod(from, &r, &g, &b);
    SDL_GetTextureAlphaMod(from, &a);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    SDL_SetRenderTarget(renderer_, t);
    SDL_RenderCopy(renderer_, from, &part, nullptr);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(from, blend);
    SDL_SetTextureColorMod(from, r, g, b);
    SDL_SetTextureAlphaMod(from, a);
    SDL_SetTextureBlendMode(t, blend);
    scaled_.push_back(Scaled{from, part, w, h, t, frame_});
    return static_cast<int>(scaled_.size() - 1);
}

void Renderer2D::DropUnusedScaled() {
    for (size_t i = 0; i < scaled_.size();) {
        if (frame_ - scaled_[i].used > kScaledFrames) {
            SDL_DestroyTexture(scaled_[i].texture);
            scaled_[i] = scaled_.back();
            scaled_.pop_back();
        } else {
            ++i;
        }
    }
}

// Works out, for each sorted command, its key, the pixels it may touch and how SDL's software
// renderer will draw it (a textured rectangle is drawn as a copy of a part of the texture, the
// rest pixel by pixel).
void Renderer2D::Examine(int width, int height) {
    facts_.resize(sorted_.size());
    for (size_t k = 0; k < sorted_.size(); ++k) {
        const Command& c = commands_[sorted_[k]];
        Facts& f = facts_[k];
        uint64_t h = 0xCBF29CE484222325ull;
        const uintptr_t tex = reinterpret_cast<uintptr_t>(c.texture);
        h = Mix(Mix(h, static_cast<uint32_t>(tex)), static_cast<uint32_t>(static_cast<uint64_t>(tex) >> 32));
        h = Mix(Mix(h, c.order.stage), static_cast<uint32_t>(c.order.layer));
        uint32_t depth;
        std::memcpy(&depth, &c.order.depth, 4);
        h = Mix(Mix(h, static_cast<uint32_t>(c.order.order)), depth);
        const uint64_t drawnBy = h;  // texture and order
        h = Mix(Mix(h, static_cast<uint32_t>(c.vCount)), static_cast<uint32_t>(c.iCount));
        h = MixBytes(h, &vertices_[c.vStart], sizeof(SDL_Vertex) * c.vCount);
        h = MixBytes(h, &indices_[c.iStart], sizeof(int) * c.iCount);
        f.key = h;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (int i = 0; i < c.vCount; ++i) {
            const SDL_FPoint& p = vertices_[c.vStart + i].position;
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        if (c.iCount == 0 || !(x0 <= x1) || !(y0 <= y1)) {
            f.box = Box{0, 0, 0, 0};
        } else {
            // A pixel of margin: SDL cuts positions to whole pixels towards zero.
            auto clampX = [&](float v) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(width))); };
            auto clampY = [&](float v) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(height))); };
            f.box = Box{clampX(std::floor(x0) - 1), clampY(std::floor(y0) - 1), clampX(std::ceil(x1) + 1),
                        clampY(std::ceil(y1) + 1)};
        }
        f.cuttable = c.texture == nullptr;
        f.scaled = -1;
        if (!c.texture) continue;
        if (!c.quad) continue;  // a textured mesh may hold rectangles of any kind: never cut
        const SDL_Vertex* v = &vertices_[c.vStart];
        const bool upright = (v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                              v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x) ||
                             (v[0].position.x == v[1].position.x && v[1].position.y == v[2].position.y &&
                              v[2].position.x == v[3].position.x && v[3].position.y == v[0].position.y);
        if (!upright) {
            f.cuttable = true;  // triangles, drawn pixel by pixel
            continue;
        }
        // SDL's own reading of the rectangle: its top-left and bottom-right corners.
        int a = 0, b = 0;
        for (int i = 1; i < 4; ++i) {
            if (v[i].position.x <= v[a].position.x && v[i].position.y <= v[a].position.y) a = i;
            if (v[i].position.x >= v[b].position.x && v[i].position.y >= v[b].position.y) b = i;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th);
        SDL_Rect s;
        s.x = static_cast<int>(v[a].tex_coord.x * tw);
        s.y = static_cast<int>(v[a].tex_coord.y * th);
        s.w = static_cast<int>(v[b].tex_coord.x * tw - s.x);
        s.h = static_cast<int>(v[b].tex_coord.y * th - s.y);
        const int dw = static_cast<int>(v[b].position.x - v[a].position.x);
        const int dh = static_cast<int>(v[b].position.y - v[a].position.y);
        if (s.w == 0 || s.h == 0) {
            f.cuttable = true;  // drawn as a flat rectangle
            continue;
        }
        if (s.w < 0 || s.h < 0) continue;  // mirrored: SDL's turned copy
        if (s.w == dw && s.h == dh) {
            f.cuttable = true;  // a plain copy
        } else if (!c.cut && dw > 0 && dh > 0 && dw * dh >= kScaledArea) {
            f.scaled = ScaledCopy(c.texture, s, dw, dh);
            f.cuttable = f.scaled >= 0;
        }
        // A copy is drawn from whole pixels: what SDL makes of the corners is the key, so a
        // picture drifting by less than a pixel a frame is drawn again only when it moves one.
        uint32_t tint;
        std::memcpy(&tint, &v[0].color, 4);
        h = Mix(Mix(drawnBy, 0xC0B1u), tint);
        h = Mix(Mix(Mix(Mix(h, static_cast<uint32_t>(s.x)), static_cast<uint32_t>(s.y)), static_cast<uint32_t>(s.w)),
                static_cast<uint32_t>(s.h));
        h = Mix(Mix(h, static_cast<uint32_t>(static_cast<int>(v[a].position.x))),
                static_cast<uint32_t>(static_cast<int>(v[a].position.y)));
        f.key = Mix(Mix(h, static_cast<uint32_t>(dw)), static_cast<uint32_t>(dh));
    }
}

void Renderer2D::Draw(const std::vector<uint32_t>& which) {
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
    for (uint32_t k : which) {
        const Command& c = commands_[sorted_[k]];
        if (c.iCount == 0) continue;
        const int scaled = software_ && k < facts_.size() ? facts_[k].scaled : -1;
        if (scaled >= 0) {
            submit();
            current = nullptr;
            const Scaled& s = scaled_[static_cast<size_t>(scaled)];
            const SDL_Vertex* v = &vertices_[c.vStart];
            float x = v[0].position.x, y = v[0].position.y;
            for (int i = 1; i < 4; ++i) {
                x = std::min(x, v[i].position.x);
                y = std::min(y, v[i].position.y);
            }
            const SDL_FRect d{x, y, static_cast<float>(s.w), static_cast<float>(s.h)};
            SDL_SetTextureColorMod(s.texture, v[0].color.r, v[0].color.g, v[0].color.b);
            SDL_SetTextureAlphaMod(s.texture, v[0].color.a);
            SDL_RenderCopyF(renderer_, s.texture, nullptr, &d);
            ++drawCalls_;
            triangles_ += 2;
            continue;
        }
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

void Renderer2D::DrawAll() {
    all_.resize(sorted_.size());
    for (uint32_t k = 0; k < all_.size(); ++k) all_[k] = k;
    Draw(all_);
}

bool Renderer2D::EnsurePicture(int width, int height) {
    if (picture_ && width == pictureW_ && height == pictureH_) return true;
    if (picture_) SDL_DestroyTexture(picture_);
    pictureValid_ = false;
    // The screen's own format, so that drawing into it blends exactly as on the screen.
    const Uint32 format = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer_));
    picture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    pictureW_ = width;
    pictureH_ = height;
    if (!picture_) return false;
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    return true;
}

void Renderer2D::MarkTiles(const Box& b) {
    if (b.Empty()) return;
    const int tx0 = b.x0 / kTile, ty0 = b.y0 / kTile;
    const int tx1 = (b.x1 - 1) / kTile, ty1 = (b.y1 - 1) / kTile;
    for (int ty = ty0; ty <= ty1; ++ty) {
        for (int tx = tx0; tx <= tx1; ++tx) tiles_[static_cast<size_t>(ty * tilesX_ + tx)] = 1;
    }
}

bool Renderer2D::FindChanges(int width, int height) {
    const size_t n = facts_.size(), m = lastKeys_.size();
    // Each command is matched to one of the last frame's with the same key (the i-th of a key to
    // the i-th), then the longest run of matches in the last frame's order stays: what stays
    // keeps its order among itself, and everything else is drawn again where it was and is.
    byKeyNow_.resize(n);
    for (size_t k = 0; k < n; ++k) byKeyNow_[k] = {facts_[k].key, static_cast<uint32_t>(k)};
    byKeyLast_.resize(m);
    for (size_t k = 0; k < m; ++k) byKeyLast_[k] = {lastKeys_[k], static_cast<uint32_t>(k)};
    std::sort(byKeyNow_.begin(), byKeyNow_.end());
    std::sort(byKeyLast_.begin(), byKeyLast_.end());
    match_.assign(n, -1);
    for (size_t i = 0, j = 0; i < n && j < m;) {
        if (byKeyNow_[i].first < byKeyLast_[j].first) {
            ++i;
        } else if (byKeyLast_[j].first < byKeyNow_[i].first) {
            ++j;
        } else {
            match_[byKeyNow_[i].second] = static_cast<int>(byKeyLast_[j].second);
            ++i;
            ++j;
        }
    }
    // Longest increasing run of match_ (patience sorting).
    tails_.clear();
    tailAt_.clear();
    previous_.assign(n, -1);
    for (size_t k = 0; k < n; ++k) {
        if (match_[k] < 0) continue;
        auto it = std::lower_bound(tails_.begin(), tails_.end(), match_[k]);
        const size_t at = static_cast<size_t>(it - tails_.begin());
        if (at > 0) previous_[k] = tailAt_[at - 1];
        if (it == tails_.end()) {
            tails_.push_back(match_[k]);
            tailAt_.push_back(static_cast<int>(k));
        } else {
            *it = match_[k];
            tailAt_[at] = static_cast<int>(k);
        }
    }
    stays_.assign(n, 0);
    lastStays_.assign(m, 0);
    for (int k = tailAt_.empty() ? -1 : tailAt_.back(); k >= 0; k = previous_[static_cast<size_t>(k)]) {
        stays_[static_cast<size_t>(k)] = 1;
        lastStays_[static_cast<size_t>(match_[static_cast<size_t>(k)])] = 1;
    }

    tilesX_ = (width + kTile - 1) / kTile;
    tilesY_ = (height + kTile - 1) / kTile;
    tiles_.assign(static_cast<size_t>(tilesX_ * tilesY_), 0);
    for (size_t k = 0; k < n; ++k) {
        if (!stays_[k]) MarkTiles(facts_[k].box);
    }
    for (size_t k = 0; k < m; ++k) {
        if (!lastStays_[k]) MarkTiles(lastBoxes_[k]);
    }

    // Tiles to rectangles: runs along each row of tiles, grown downwards while the next row has
    // the same run.
    placeList_.clear();
    open_.clear();
    for (int ty = 0; ty <= tilesY_; ++ty) {
        size_t keep = 0;
        auto close = [&](const Box& b) {
            placeList_.push_back(Box{b.x0 * kTile, b.y0 * kTile, std::min(b.x1 * kTile, width),
                                     std::min(b.y1 * kTile, height)});
        };
        // Runs of this row (in tile units, y0..y1 = ty..ty+1).
        size_t runsStart = open_.size();
        if (ty < tilesY_) {
            for (int tx = 0; tx < tilesX_;) {
                if (!tiles_[static_cast<size_t>(ty * tilesX_ + tx)]) {
                    ++tx;
                    continue;
                }
                int end = tx;
                while (end < tilesX_ && tiles_[static_cast<size_t>(ty * tilesX_ + end)]) ++end;
                open_.push_back(Box{tx, ty, end, ty + 1});
                tx = end;
            }
        }
        // Open rectangles that this row continues grow; the others close.
        for (size_t i = 0; i < runsStart; ++i) {
            Box& o = open_[i];
            bool continued = false;
            for (size_t r = runsStart; r < open_.size(); ++r) {
                if (open_[r].x0 == o.x0 && open_[r].x1 == o.x1 && open_[r].y0 == ty) {
                    open_[r].y0 = o.y0;  // the run takes over the rectangle
                    continued = true;
                    break;
                }
            }
            if (!continued) close(o);
        }
        for (size_t r = runsStart; r < open_.size(); ++r) open_[keep++] = open_[r];
        open_.resize(keep);
    }

    // A command that a clip would not cut exactly is drawn whole: the place grows to hold it.
    // Places may overlap; each is drawn from the clear colour up, so drawing twice does no harm.
    double area = 0.0;
    for (Box& p : placeList_) {
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t k = 0; k < n; ++k) {
                const Facts& f = facts_[k];
                if (f.cuttable || !f.box.Meets(p) || p.Holds(f.box)) continue;
                p = Box{std::min(p.x0, f.box.x0), std::min(p.y0, f.box.y0), std::max(p.x1, f.box.x1),
                        std::max(p.y1, f.box.y1)};
                grew = true;
            }
        }
        area += static_cast<double>(p.x1 - p.x0) * static_cast<double>(p.y1 - p.y0);
    }
    redrawn_ = area / (static_cast<double>(width) * height);
    return redrawn_ <= kMostOfTheScreen;
}

void Renderer2D::KeepThisFrame() {
    lastKeys_.resize(facts_.size());
    lastBoxes_.resize(facts_.size());
    for (size_t k = 0; k < facts_.size(); ++k) {
        lastKeys_[k] = facts_[k].key;
        lastBoxes_[k] = facts_[k].box;
    }
    pictureClear_ = clear_;
    pictureValid_ = true;
}

void Renderer2D::Flush() {
    drawCalls_ = 0;
    triangles_ = 0;
    redrawn_ = 1.0;
    places_ = 0;
    ++frame_;
    sorted_.resize(commands_.size());
    for (uint32_t i = 0; i < sorted_.size(); ++i) sorted_[i] = i;
    std::sort(sorted_.begin(), sorted_.end(),
              [this](uint32_t a, uint32_t b) { return Before(commands_[a], commands_[b]); });

    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) software_ = keepUnchanged_ = false;
    if (software_) {
        DropUnusedScaled();  // first: Examine hands out indices into the copies
        Examine(w, h);
    } else {
        facts_.clear();
    }
    if (!keepUnchanged_ || !EnsurePicture(w, h) || SDL_SetRenderTarget(renderer_, picture_) != 0) {
        SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
        SDL_RenderClear(renderer_);
        DrawAll();
        return;
    }
    const bool same = pictureValid_ && std::memcmp(&clear_, &pictureClear_, sizeof clear_) == 0;
    if (same && FindChanges(w, h)) {
        places_ = static_cast<int>(placeList_.size());
        SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
        for (const Box& p : placeList_) {
            const SDL_Rect clip{p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0};
            pass_.clear();
            for (uint32_t k = 0; k < facts_.size(); ++k) {
                if (facts_[k].box.Meets(p)) pass_.push_back(k);
            }
            SDL_RenderSetClipRect(renderer_, &clip);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
            SDL_RenderFillRect(renderer_, &clip);
            // Meshes without a texture (trails, lines) blend by the renderer's draw mode.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            Draw(pass_);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        redrawn_ = 1.0;
        SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
        SDL_RenderClear(renderer_);
        DrawAll();
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
    KeepThisFrame();
}
