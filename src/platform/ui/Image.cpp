#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderContext.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/UIRect.h"

namespace {
Uint8 To8(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

void Image::SetFillAmount(float f) { fillAmount_ = std::clamp(std::isfinite(f) ? f : 0.0f, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    if (sprite_) rect_->SetSizeDelta(glm::vec2(sprite_->size));
}

void Image::DrawUi(RenderContext& ctx, int rank, int order) {
    Color c = DrawColor();
    if (c.a <= 0.0f || !rect_->laidOut_) return;
    if (fillMethod_ != FillMethod::None && fillAmount_ <= 0.0f) return;
    glm::vec2 lo = rect_->rectMin_, hi = rect_->rectMax_;
    glm::vec2 size = hi - lo;
    if (size.x == 0 || size.y == 0) return;
    glm::vec2 sc[4];
    rect_->ScreenCorners(sc);
    float pxW = glm::length(sc[1] - sc[0]), pxH = glm::length(sc[3] - sc[0]);
    SDL_Texture* tex = nullptr;
    if (sprite_ && !sprite_->file.empty()) {
        tex = ctx.textures->Get(sprite_->file.native(), pxW, pxH).texture;
        if (!tex) return;
    }
    SDL_Color col{To8(c.r), To8(c.g), To8(c.b), To8(c.a)};
    DrawOrder o;
    o.stage = DrawOrder::Ui;
    o.layer = static_cast<int16_t>(rank);
    o.order = order;
    auto toSdl = [&](glm::vec2 local) {
        glm::vec2 s = rect_->LocalToScreen(local);
        return SDL_FPoint{s.x, ctx.height - s.y};
    };
    auto uv = [&](glm::vec2 local) { return SDL_FPoint{(local.x - lo.x) / size.x, 1.0f - (local.y - lo.y) / size.y}; };
    auto quad = [&](glm::vec2 a, glm::vec2 b) {  // local min, max
        const glm::vec2 pts[4] = {{a.x, b.y}, {b.x, b.y}, {b.x, a.y}, {a.x, a.y}};
        SDL_FPoint p[4];
        for (int i = 0; i < 4; ++i) p[i] = toSdl(pts[i]);
        SDL_FPoint uv0 = uv({a.x, b.y}), uv1 = uv({b.x, a.y});
        ctx.draw->Quad(tex, p, uv0.x, uv0.y, uv1.x, uv1.y, col, o);
    };
    float f = fillAmount_;
    switch (fillMethod_) {
        case FillMethod::None: quad(lo, hi); return;
        case FillMethod::Horizontal:
            if (fillOrigin_ == FillOrigin::Right) {
                quad({hi.x - f * size.x, lo.y}, hi);
            } else {
                quad(lo, {lo.x + f * size.x, hi.y});
            }
            return;
        case FillMethod::Vertical:
            if (fillOrigin_ == FillOrigin::Top) {
                quad({lo.x, hi.y - f * size.y}, hi);
            } else {
                quad(lo, {hi.x, lo.y + f * size.y});
            }
            return;
        case FillMethod::Radial360: break;
    }
    if (f >= 1.0f) {
        quad(lo, hi);
        return;
    }
    // A fan from the centre: border points at the start, at every corner passed, at the end.
    glm::vec2 center = (lo + hi) * 0.5f, half = size * 0.5f;
    float start = 90.0f;
    if (fillOrigin_ == FillOrigin::Right) start = 0.0f;
    if (fillOrigin_ == FillOrigin::Bottom) start = 270.0f;
    if (fillOrigin_ == FillOrigin::Left) start = 180.0f;
    float dir = clockwise_ ? -1.0f : 1.0f;
    float sweep = f * 360.0f;
    auto border = [&](float deg) {
        float a = glm::radians(deg);
        glm::vec2 d(std::cos(a), std::sin(a));
        float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
        float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
        return center + d * std::min(tx, ty);
    };
    float cornerDeg[4];
    for (int i = 0; i < 4; ++i) {
        glm::vec2 corner((i == 0 || i == 3) ? half.x : -half.x, i < 2 ? half.y : -half.y);
        cornerDeg[i] = glm::degrees(std::atan2(corner.y, corner.x));
    }
    float steps[8];
    int n = 0;
    steps[n++] = 0.0f;
    // Offsets (along the sweep) of the corners inside it, in order.
    float offs[4];
    int m = 0;
    for (float cd : cornerDeg) {
        float off = std::fmod((cd - start) * dir + 720.0f, 360.0f);
        if (off > 0.0f && off < sweep) offs[m++] = off;
    }
    // At most four: sorted in place (GCC reads std::sort's unrolled path on a 4-array as
    // out of bounds).
    for (int i = 1; i < m; ++i)
        for (int k = i; k > 0 && offs[k] < offs[k - 1]; --k) std::swap(offs[k], offs[k - 1]);
    for (int i = 0; i < m; ++i) steps[n++] = offs[i];
    steps[n++] = sweep;
    // Two triangles per border segment, split at its midpoint: the software
    // renderer takes a pair of triangles that looks like an axis-aligned
    // rectangle for one, and a split pair never does.
    int segs = n - 1;
    Renderer2D::Mesh mesh = ctx.draw->Triangles(tex, 1 + n + segs, segs * 6, o);
    mesh.vertices[0] = SDL_Vertex{toSdl(center), col, uv(center)};
    glm::vec2 prev = border(start);
    mesh.vertices[1] = SDL_Vertex{toSdl(prev), col, uv(prev)};
    for (int i = 1; i < n; ++i) {
        glm::vec2 p = border(start + dir * steps[i]);
        glm::vec2 mid = (prev + p) * 0.5f;
        int vm = 1 + 2 * i - 1, vp = 1 + 2 * i;
        mesh.vertices[vm] = SDL_Vertex{toSdl(mid), col, uv(mid)};
        mesh.vertices[vp] = SDL_Vertex{toSdl(p), col, uv(p)};
        int* idx = mesh.indices + (i - 1) * 6;
        idx[0] = 0;
        idx[1] = vm - 1;
        idx[2] = vm;
        idx[3] = 0;
        idx[4] = vm;
        idx[5] = vp;
        prev = p;
    }
}
