#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/render/Font.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/UIRect.h"

namespace {
Text::Translator translator = nullptr;
unsigned translatorGeneration = 0;

// The mark in front of a text: its square's side and the room it takes, in ems.
constexpr float kMarkSide = 0.95f;
constexpr float kMarkEms = 1.15f;

Uint8 To8(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
TextAlign AlignOf(TextAnchor a) {
    int col = static_cast<int>(a) % 3;
    return col == 0 ? TextAlign::Left : col == 1 ? TextAlign::Center : TextAlign::Right;
}
}  // namespace

Text::Text() { SetRaycastTarget(false); }

void Text::SetDisplayTranslator(Translator t) {
    if (t == translator) return;
    translator = t;
    ++translatorGeneration;
}

void Text::SetText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    dirty_ = true;
}

void Text::SetLeadingMark(std::string prefix, std::shared_ptr<Sprite> sprite) {
    markPrefix_ = std::move(prefix);
    markSprite_ = std::move(sprite);
    dirty_ = true;
}

void Text::SetAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    dirty_ = true;
}

void Text::SetLineSpacing(float s) {
    if (s == lineSpacing_) return;
    lineSpacing_ = s;
    dirty_ = true;
}

void Text::DrawUi(RenderContext& ctx, int rank, int order) {
    Color c = DrawColor();
    if (text_.empty() || c.a <= 0.0f || !ctx.font || !rect_->laidOut_) return;
    float scale = glm::length(rect_->frame_[1]);  // screen pixels per canvas unit, vertically
    float px = fontSize_ * scale;
    if (px < 1.0f) return;
    GlyphAtlas* atlas = ctx.font->AtlasFor(px);
    if (!atlas) return;
    if (shownGeneration_ != translatorGeneration) {
        shownGeneration_ = translatorGeneration;
        dirty_ = true;
    }
    // The mark, a square an em wide with a small gap, stands in front of the first line.
    const float markW = kMarkEms * static_cast<float>(atlas->PixelSize());
    if (atlas != atlas_ || dirty_) {
        quads_.clear();
        if (translator) shown_ = translator(text_);
        std::string_view laid = translator ? shown_ : text_;
        const bool prefixed = !markPrefix_.empty() && laid.substr(0, markPrefix_.size()) == markPrefix_;
        if (prefixed) laid.remove_prefix(markPrefix_.size());
        markShown_ = prefixed && markSprite_;
        atlas->Layout(laid, AlignOf(alignment_), lineSpacing_, quads_, &blockW_, &blockH_);
        if (markShown_) {
            for (GlyphQuad& q : quads_) q.x += markW;
            blockW_ += markW;
            blockH_ = std::max(blockH_, static_cast<float>(atlas->LineHeight()));
        }
        atlas_ = atlas;
        dirty_ = false;
    }
    float k = fontSize_ / atlas->PixelSize();  // canvas units per atlas pixel
    glm::vec2 lo = rect_->rectMin_, hi = rect_->rectMax_;
    float ax = AnchorX(alignment_), ay = AnchorY(alignment_);
    // Top-left of the block, in the element's local units (y up).
    float left = lo.x + (hi.x - lo.x - blockW_ * k) * ax;
    float top = hi.y - (hi.y - lo.y - blockH_ * k) * ay;
    SDL_Color col{To8(c.r), To8(c.g), To8(c.b), To8(c.a)};
    DrawOrder o;
    o.stage = DrawOrder::Ui;
    o.layer = static_cast<int16_t>(rank);
    o.order = order;
    for (const GlyphQuad& q : quads_) {
        const float iu = 1.0f / q.pageW, iv = 1.0f / q.pageH;
        float x0 = left + q.x * k, x1 = left + (q.x + q.w) * k;
        float y0 = top - q.y * k, y1 = top - (q.y + q.h) * k;
        const glm::vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        SDL_FPoint p[4];
        for (int i = 0; i < 4; ++i) {
            glm::vec2 s = rect_->LocalToScreen(local[i]);
            p[i] = SDL_FPoint{s.x, ctx.height - s.y};
        }
        ctx.draw->Quad(q.texture, p, q.srcX * iu, q.srcY * iv, (q.srcX + q.srcW) * iu, (q.srcY + q.srcH) * iv, col,
                       o);
    }
    if (!markShown_) return;
    // The mark: an em square centred on the first line, in the text's alpha (not its colour).
    const float em = static_cast<float>(atlas->PixelSize()) * k;
    const float side = em * kMarkSide;
    const float midY = top - 0.5f * static_cast<float>(atlas->LineHeight()) * k;
    const float x0 = left, x1 = left + side, y0 = midY + 0.5f * side, y1 = midY - 0.5f * side;
    const glm::vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) {
        glm::vec2 sp = rect_->LocalToScreen(local[i]);
        p[i] = SDL_FPoint{sp.x, ctx.height - sp.y};
    }
    const float pxSide = side * scale;
    if (SDL_Texture* tex = ctx.textures->Get(markSprite_->file.native(), pxSide, pxSide).texture)
        ctx.draw->Quad(tex, p, 0.0f, 0.0f, 1.0f, 1.0f, SDL_Color{255, 255, 255, To8(c.a)}, o);
}
