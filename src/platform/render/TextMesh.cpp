#include "platform/render/TextMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Font.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer2D.h"
#include "platform/object/Transform.h"

namespace {
Uint8 To8(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

void TextMesh::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layoutDirty_ = true;
}

void TextMesh::SetAlignment(TextAlign a) {
    if (a == alignment_) return;
    alignment_ = a;
    layoutDirty_ = true;
}

void TextMesh::SetLineSpacing(float s) {
    if (s == lineSpacing_) return;
    lineSpacing_ = s;
    layoutDirty_ = true;
}

float TextMesh::EmUnits() const { return characterSize_ * (fontSize_ > 0 ? fontSize_ : 13) * 0.1f; }

float TextMesh::LineHeight() const { return EmUnits() * std::fabs(transform().lossyScale().y); }

glm::vec2 TextMesh::BlockSize() const {
    glm::vec3 s = transform().lossyScale();
    if (atlas_ && !layoutDirty_) {
        float k = EmUnits() / atlas_->PixelSize();
        return {blockW_ * k * std::fabs(s.x), blockH_ * k * std::fabs(s.y)};
    }
    // Before the first layout: about half an em per byte.
    return {0.5f * EmUnits() * text_.size() * std::fabs(s.x), EmUnits() * std::fabs(s.y)};
}

TextMesh::BoundsKey TextMesh::CurrentBoundsKey() const {
    return BoundsKey{transform().changeCount(),
                     text_.size(),
                     characterSize_,
                     blockW_,
                     blockH_,
                     fontSize_,
                     anchor_,
                     atlas_,
                     layoutDirty_};
}

bool TextMesh::SameKey(const BoundsKey& a, const BoundsKey& b) {
    // Floats bit for bit: -0 and 0 give bounds that differ in the sign of a zero.
    auto same = [](float x, float y) { return std::memcmp(&x, &y, sizeof(float)) == 0; };
    return a.changeCount == b.changeCount && a.textSize == b.textSize && same(a.characterSize, b.characterSize) &&
           same(a.blockW, b.blockW) && same(a.blockH, b.blockH) && a.fontSize == b.fontSize && a.anchor == b.anchor &&
           a.atlas == b.atlas && a.layoutDirty == b.layoutDirty;
}

bool TextMesh::WorldBounds(glm::vec2* min, glm::vec2* max) {
    if (text_.empty()) return false;
    if (boundsValid_ && SameKey(boundsKey_, CurrentBoundsKey())) {
        *min = boundsMin_;
        *max = boundsMax_;
        return true;
    }
    glm::vec2 b = BlockSize();
    glm::vec3 p = transform().position();  // brings the transform up to date before the key is read
    float left = p.x - AnchorX(anchor_) * b.x;
    float top = p.y + AnchorY(anchor_) * b.y;
    *min = {left, top - b.y};
    *max = {left + b.x, top};
    boundsValid_ = true;
    boundsKey_ = CurrentBoundsKey();
    boundsMin_ = *min;
    boundsMax_ = *max;
    return true;
}

void TextMesh::Draw(RenderContext& ctx) {
    if (text_.empty() || color_.a <= 0.0f || !ctx.font) return;
    float em = EmUnits();
    const glm::mat4& m = transform().localToWorldMatrix();
    float scaleY = glm::length(glm::vec3(m[1]));
    float emPx = em * scaleY * ctx.ppu;
    if (emPx < 1.0f) return;
    GlyphAtlas* atlas = ctx.font->AtlasFor(emPx);
    if (!atlas) return;
    if (atlas != atlas_ || layoutDirty_) {
        quads_.clear();
        atlas->Layout(text_, alignment_, lineSpacing_, quads_, &blockW_, &blockH_);
        atlas_ = atlas;
        layoutDirty_ = false;
    }
    glm::vec2 bmin, bmax;
    if (WorldBounds(&bmin, &bmax) &&
        (bmax.x < ctx.viewMin.x || bmin.x > ctx.viewMax.x || bmax.y < ctx.viewMin.y || bmin.y > ctx.viewMax.y)) {
        return;
    }
    float k = em / atlas->PixelSize();
    float ax = AnchorX(anchor_) * blockW_;
    float ay = AnchorY(anchor_) * blockH_;
    SDL_Color col{To8(color_.r), To8(color_.g), To8(color_.b), To8(color_.a)};
    DrawOrder order = Order();
    // The rim: the glyphs in the rim's colour moved by its width in eight directions, queued
    // before the glyphs themselves in the same order, so they land under them.
    const float rimPx = outlineWidth_ > 0.0f ? std::max(1.0f, outlineWidth_ * emPx) : 0.0f;
    const SDL_Color rim{To8(outlineColor_.r), To8(outlineColor_.g), To8(outlineColor_.b),
                        To8(outlineColor_.a * color_.a)};
    const bool drawRim = rimPx > 0.0f && rim.a > 0;
    constexpr float kD = 0.7071f;
    const SDL_FPoint kDirections[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {kD, kD}, {-kD, kD}, {kD, -kD}, {-kD, -kD}};
    for (int pass = drawRim ? 0 : 8; pass <= 8; ++pass) {
        const SDL_FPoint shift = pass < 8 ? SDL_FPoint{kDirections[pass].x * rimPx, kDirections[pass].y * rimPx}
                                          : SDL_FPoint{0.0f, 0.0f};
        for (const GlyphQuad& q : quads_) {
            const float iu = 1.0f / q.pageW, iv = 1.0f / q.pageH;
            float x0 = (q.x - ax) * k, x1 = (q.x + q.w - ax) * k;
            float y0 = (ay - q.y) * k, y1 = (ay - q.y - q.h) * k;
            const glm::vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            SDL_FPoint p[4];
            for (int i = 0; i < 4; ++i) {
                glm::vec4 w = m * glm::vec4(local[i], 0.0f, 1.0f);
                p[i] = ctx.ToScreen({w.x, w.y});
                p[i].x += shift.x;
                p[i].y += shift.y;
            }
            ctx.draw->Quad(q.texture, p, q.srcX * iu, q.srcY * iv, (q.srcX + q.srcW) * iu,
                           (q.srcY + q.srcH) * iv, pass < 8 ? rim : col, order);
        }
    }
}
