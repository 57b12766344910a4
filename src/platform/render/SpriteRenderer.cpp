#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Camera.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/RendererModule.h"
#include "platform/render/TextureCache.h"
#include "platform/object/Transform.h"

namespace {
Uint8 To8(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

glm::vec2 SpriteRenderer::size() const {
    if (size_.x > 0 || size_.y > 0) return size_;
    return sprite_ ? sprite_->worldSize() : glm::vec2(0.0f);
}

void SpriteRenderer::Corners(glm::vec2 out[4]) const {
    glm::vec2 s = size();
    float x0 = -pivot_.x * s.x, x1 = (1 - pivot_.x) * s.x;
    float y0 = -pivot_.y * s.y, y1 = (1 - pivot_.y) * s.y;
    const glm::mat4& m = transform().localToWorldMatrix();
    const glm::vec2 local[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};  // clockwise from top-left
    for (int i = 0; i < 4; ++i) {
        glm::vec4 w = m * glm::vec4(local[i], 0.0f, 1.0f);
        out[i] = {w.x, w.y};
    }
}

bool SpriteRenderer::WorldBounds(glm::vec2* min, glm::vec2* max) {
    if (!sprite_) return false;
    const glm::vec2 s = size();
    const Transform& t = transform();
    // Bit for bit: the corners of -0 and 0 differ in the sign of a zero.
    if (bounds_.valid && bounds_.changeCount == t.changeCount() && std::memcmp(&bounds_.size, &s, sizeof(s)) == 0 &&
        std::memcmp(&bounds_.pivot, &pivot_, sizeof(pivot_)) == 0) {
        *min = bounds_.min;
        *max = bounds_.max;
        return true;
    }
    glm::vec2 c[4];
    Corners(c);  // brings the transform up to date, so the count read next is the one to keep
    glm::vec2 lo = c[0], hi = c[0];
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, c[i]);
        hi = glm::max(hi, c[i]);
    }
    bounds_ = BoundsCache{true, t.changeCount(), s, pivot_, lo, hi};
    *min = lo;
    *max = hi;
    return true;
}

bool SpriteRenderer::OnScreen(const RenderContext& ctx, glm::vec2 c[4], float* pxW, float* pxH) {
    if (!sprite_ || color_.a <= 0.0f || sprite_->file.empty()) return false;
    Corners(c);
    // Cull what is off screen (with the corners' box).
    glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    if (hi.x < ctx.viewMin.x || lo.x > ctx.viewMax.x || hi.y < ctx.viewMin.y || lo.y > ctx.viewMax.y) return false;
    *pxW = glm::length(c[1] - c[0]) * ctx.ppu;
    *pxH = glm::length(c[3] - c[0]) * ctx.ppu;
    return !(*pxW < 0.25f && *pxH < 0.25f);
}

void SpriteRenderer::PrepareArt(RenderContext& ctx) {
    glm::vec2 c[4];
    float pxW = 0, pxH = 0;
    const bool shown = OnScreen(ctx, c, &pxW, &pxH);
    if (shown && !hidden_) {
        ctx.textures->Prepare(sprite_->file.native(), pxW, pxH);
        for (const auto& next : upcoming_) {
            if (next && !next->file.empty()) ctx.textures->Prepare(next->file.native(), pxW, pxH, true);
        }
    }
    upcoming_.clear();
    if (next_ && !nextLooked_) {
        nextLooked_ = true;
        nextSize_ = glm::vec2(0.0f);
        if (shown && !next_->file.empty()) {
            // Drawn at this renderer's size: a sprite of another world size (none given here)
            // covers that much more or less.
            glm::vec2 k(1.0f);
            const glm::vec2 own = sprite_->worldSize(), other = next_->worldSize();
            if (size_.x <= 0 && size_.y <= 0 && own.x > 0 && own.y > 0) k = other / own;
            nextSize_ = glm::vec2(pxW, pxH) * k;
            ctx.textures->Prepare(next_->file.native(), nextSize_.x, nextSize_.y);
        }
    }
}

void SpriteRenderer::PrepareAhead() {
    RendererModule* m = RendererModule::Find();
    const Camera* camera = Camera::main();
    if (!m || !m->Prepares() || !m->textures() || !camera || !sprite_ || sprite_->file.empty()) return;
    glm::vec2 c[4];
    Corners(c);
    const float ppu = camera->PixelsPerUnit();
    m->textures()->Prepare(sprite_->file.native(), glm::length(c[1] - c[0]) * ppu, glm::length(c[3] - c[0]) * ppu);
}

void SpriteRenderer::SetSpriteWhenReady(std::shared_ptr<Sprite> sprite, bool hideMeanwhile) {
    RendererModule* m = RendererModule::Find();
    if (!sprite || sprite == sprite_ || !sprite_ || !m || !m->Prepares()) {
        SetSprite(std::move(sprite));
        return;
    }
    next_ = std::move(sprite);
    nextLooked_ = false;
    hidden_ = hideMeanwhile;
    ArtChanged();
}

bool SpriteRenderer::NextSpriteReady() const {
    if (!next_ || !isActiveAndEnabled()) return true;  // switched off: nothing is drawn to wait for
    if (!nextLooked_) return false;
    if (nextSize_.x <= 0 && nextSize_.y <= 0) return true;
    RendererModule* m = RendererModule::Find();
    TextureCache* cache = m ? m->textures() : nullptr;
    return !cache || cache->IsPrepared(next_->file.native(), nextSize_.x, nextSize_.y);
}

void SpriteRenderer::ShowNextSprite() {
    if (next_) SetSprite(std::move(next_));
}

void SpriteRenderer::PrepareSwitchTo(std::shared_ptr<Sprite> sprite) {
    RendererModule* m = RendererModule::Find();
    if (!sprite || !m || !m->Prepares() || !isActiveAndEnabled()) return;
    upcoming_.push_back(std::move(sprite));
    ArtChanged();
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    glm::vec2 c[4];
    float pxW = 0, pxH = 0;
    if (hidden_ || !OnScreen(ctx, c, &pxW, &pxH)) return;
    CachedTexture tex = ctx.textures->Get(sprite_->file.native(), pxW, pxH);
    if (!tex.texture) return;
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) p[i] = ctx.ToScreen(c[i]);
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    ctx.draw->Quad(tex.texture, p, u0, v0, u1, v1,
                   SDL_Color{To8(color_.r), To8(color_.g), To8(color_.b), To8(color_.a)}, Order());
}
