#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

// One glyph in an atlas page: where it sits in the page and how it is placed
// relative to the pen (pixels at the atlas's size, y down from the line top).
struct Glyph {
    int page = -1;     // -1: nothing to draw (space, missing glyph)
    int x = 0, y = 0;  // in the page
    int w = 0, h = 0;
    int offsetX = 0;  // from the pen position to the bitmap's left edge
    int advance = 0;
};

// A laid-out glyph: a rectangle of a page, and where it goes in the text's own
// pixel space (origin at the top-left of the text block, y down).
struct GlyphQuad {
    SDL_Texture* texture = nullptr;
    float srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // in page pixels
    float pageW = 1, pageH = 1;                    // the page's size in pixels
    float x = 0, y = 0, w = 0, h = 0;
};

enum class TextAlign { Left, Center, Right };

// The glyphs of one font at one pixel size, rendered once into textures and
// packed in shelves. Text is drawn as quads cut from these pages, so no string
// is ever rendered by the font library per frame. Pages are made as the text of
// the game needs them (CJK sets grow the atlas, not the frame cost), each as wide
// as a few dozen glyphs of its size; the first is a quarter of that tall, the
// second half, the rest square: most sizes draw a few digits or one label, and a
// big page mostly empty would cost memory for nothing.
class GlyphAtlas {
public:
    // The width of a page of glyphs of this pixel size (and the height of a full page).
    static int PageSizeFor(int pixelSize) { return pixelSize <= 24 ? 256 : 512; }

    GlyphAtlas(SDL_Renderer* renderer, TTF_Font* font, int pixelSize);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    int PixelSize() const { return pixelSize_; }
    int PageSize() const { return pageSize_; }
    int LineHeight() const { return lineHeight_; }
    int Ascent() const { return ascent_; }

    // The glyph of a code point, rendered into the atlas on first use.
    const Glyph& Find(uint32_t codepoint);

    // Lays out UTF-8 text (lines split at '\n') into quads, appended to `out`.
    // Returns the block's size in pixels of this atlas.
    void Layout(std::string_view utf8, TextAlign align, float lineSpacing, std::vector<GlyphQuad>& out, float* width,
                float* height);

    int Pages() const { return static_cast<int>(pages_.size()); }
    SDL_Texture* Page(int i) const { return pages_[i]; }
    int PageHeight(int i) const { return pageHeights_[i]; }
    // The pixel bytes of all pages.
    std::size_t PageBytes() const;
    int GlyphCount() const { return static_cast<int>(glyphs_.size()); }

    // Decodes one code point from UTF-8, advancing `i`; invalid bytes give U+FFFD.
    static uint32_t NextCodepoint(std::string_view s, size_t& i);

private:
    Glyph Render(uint32_t cp);
    bool Place(int w, int h, int* x, int* y, int* page);

    SDL_Renderer* renderer_;
    TTF_Font* font_;
    int pixelSize_;
    int pageSize_;
    int lineHeight_ = 0;
    int ascent_ = 0;
    std::vector<SDL_Texture*> pages_;
    std::vector<int> pageHeights_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    std::array<Glyph, 128> ascii_{};
    std::array<bool, 128> asciiKnown_{};
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::vector<float> lineWidths_;  // scratch for Layout
};
