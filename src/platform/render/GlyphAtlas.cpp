#include "platform/render/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace {
constexpr int kPad = 1;
}

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, TTF_Font* font, int pixelSize)
    : renderer_(renderer), font_(font), pixelSize_(pixelSize), pageSize_(PageSizeFor(pixelSize)) {
    if (font_) {
        lineHeight_ = TTF_FontLineSkip(font_);
        ascent_ = TTF_FontAscent(font_);
    }
}

GlyphAtlas::~GlyphAtlas() {
    for (SDL_Texture* t : pages_) SDL_DestroyTexture(t);
}

std::size_t GlyphAtlas::PageBytes() const {
    std::size_t bytes = 0;
    for (int h : pageHeights_) bytes += static_cast<std::size_t>(pageSize_) * h * 4;
    return bytes;
}

uint32_t GlyphAtlas::NextCodepoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int extra = 0;
    uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + extra >= s.size()) {
        // A sequence cut off by the end of the text.
        i = s.size();
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = byte(i + k);
        if ((cc & 0xC0) != 0x80) {
            i += k;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool GlyphAtlas::Place(int w, int h, int* x, int* y, int* page) {
    if (w + kPad > pageSize_ || h + kPad > pageSize_) return false;
    if (pages_.empty() || shelfX_ + w + kPad > pageSize_) {
        shelfX_ = 0;
        shelfY_ += shelfH_;
        shelfH_ = 0;
    }
    if (pages_.empty() || shelfY_ + h + kPad > pageHeights_.back()) {
        // Pages start a quarter of the side tall and double up to the side, so a size used for a
        // few digits holds a strip, not a square mostly empty.
        int height = std::min(pageSize_, (pageSize_ / 4) << std::min<size_t>(pages_.size(), 2));
        while (height < h + kPad) height *= 2;
        height = std::min(height, pageSize_);
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pageSize_, height);
        if (!t) return false;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // A new page starts fully transparent.
        std::vector<Uint32> zero(static_cast<size_t>(pageSize_) * height, 0u);
        SDL_UpdateTexture(t, nullptr, zero.data(), pageSize_ * 4);
        pages_.push_back(t);
        pageHeights_.push_back(height);
        shelfX_ = shelfY_ = shelfH_ = 0;
    }
    *x = shelfX_;
    *y = shelfY_;
    *page = static_cast<int>(pages_.size()) - 1;
    shelfX_ += w + kPad;
    shelfH_ = std::max(shelfH_, h + kPad);
    return true;
}

Glyph GlyphAtlas::Render(uint32_t cp) {
    Glyph g;
    if (!font_) return g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (!TTF_GlyphIsProvided32(font_, cp) || TTF_GlyphMetrics32(font_, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        // A missing glyph draws the font's replacement box if it has one, else nothing.
        if (cp != 0xFFFD && cp != '?') return Find(TTF_GlyphIsProvided32(font_, 0xFFFD) ? 0xFFFD : '?');
        return g;
    }
    g.advance = advance;
    if (cp == ' ' || cp == '\t' || maxx <= minx) return g;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font_, cp, white);
    if (!s) return g;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return g;
    int x = 0, y = 0, page = 0;
    if (Place(argb->w, argb->h, &x, &y, &page)) {
        SDL_Rect r{x, y, argb->w, argb->h};
        SDL_UpdateTexture(pages_[page], &r, argb->pixels, argb->pitch);
        g.page = page;
        g.x = x;
        g.y = y;
        g.w = argb->w;
        g.h = argb->h;
        // The glyph bitmap starts at the pen, or left of it for a negative bearing.
        g.offsetX = std::min(0, minx);
    }
    SDL_FreeSurface(argb);
    return g;
}

const Glyph& GlyphAtlas::Find(uint32_t cp) {
    if (cp < 128) {
        if (!asciiKnown_[cp]) {
            ascii_[cp] = Render(cp);
            asciiKnown_[cp] = true;
        }
        return ascii_[cp];
    }
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    Glyph g = Render(cp);
    return glyphs_.emplace(cp, g).first->second;
}

void GlyphAtlas::Layout(std::string_view text, TextAlign align, float lineSpacing, std::vector<GlyphQuad>& out,
                        float* width, float* height) {
    // First pass: line widths (for alignment); second pass: the quads.
    lineWidths_.clear();
    float lineW = 0;
    uint32_t prev = 0;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            lineWidths_.push_back(lineW);
            lineW = 0;
            prev = 0;
            continue;
        }
        if (cp == '\r') continue;
        if (prev && font_) lineW += TTF_GetFontKerningSizeGlyphs32(font_, prev, cp);
        lineW += Find(cp).advance;
        prev = cp;
    }
    lineWidths_.push_back(lineW);
    float blockW = 0;
    for (float w : lineWidths_) blockW = std::max(blockW, w);
    float step = lineHeight_ * lineSpacing;

    size_t line = 0;
    float penX = 0;
    auto lineStart = [&](size_t l) {
        float w = lineWidths_[l];
        if (align == TextAlign::Center) return (blockW - w) * 0.5f;
        if (align == TextAlign::Right) return blockW - w;
        return 0.0f;
    };
    penX = lineStart(0);
    prev = 0;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            ++line;
            penX = lineStart(line);
            prev = 0;
            continue;
        }
        if (cp == '\r') continue;
        if (prev && font_) penX += TTF_GetFontKerningSizeGlyphs32(font_, prev, cp);
        const Glyph& g = Find(cp);
        if (g.page >= 0) {
            GlyphQuad q;
            q.texture = pages_[g.page];
            q.srcX = static_cast<float>(g.x);
            q.srcY = static_cast<float>(g.y);
            q.srcW = static_cast<float>(g.w);
            q.srcH = static_cast<float>(g.h);
            q.pageW = static_cast<float>(pageSize_);
            q.pageH = static_cast<float>(pageHeights_[g.page]);
            q.x = penX + g.offsetX;
            q.y = line * step;
            q.w = static_cast<float>(g.w);
            q.h = static_cast<float>(g.h);
            out.push_back(q);
        }
        penX += g.advance;
        prev = cp;
    }
    if (width) *width = blockW;
    if (height) *height = lineWidths_.empty() ? 0 : (lineWidths_.size() - 1) * step + lineHeight_;
}
