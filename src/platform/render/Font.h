#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/GlyphAtlas.h"

struct SDL_Renderer;

// A font file with glyph atlases at a few pixel sizes. Text of any size is
// drawn from the nearest atlas at or above it, scaled down, so that sizes
// which change every frame (tweened labels) never make new atlases.
class Font {
public:
    // The font the game uses unless told otherwise: the app's own font file when it exists,
    // else a CJK font found on the system.
    static std::string FindSystemFont();
    // The font file the app ships ("" = none); FindSystemFont takes it when it exists.
    static void SetBundledPath(const std::string& path);
    // Overrides the font file for fonts opened afterwards ("" = back to the search).
    static void SetOverridePath(const std::string& path);
    static const std::string& OverridePath();

    Font(SDL_Renderer* renderer, std::string file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool Ok() const { return ok_; }
    const std::string& File() const { return file_; }

    // The atlas for text drawn at `pixels` pixels high; null when the font could not be opened.
    GlyphAtlas* AtlasFor(float pixels);

    // The atlas sizes used.
    static int SizeBucket(float pixels);

private:
    struct Size {
        int pixels;
        TTF_Font* font;
        std::unique_ptr<GlyphAtlas> atlas;
    };
    SDL_Renderer* renderer_;
    std::string file_;
    bool ok_ = false;
    bool ttfInit_ = false;
    std::vector<Size> sizes_;
};
