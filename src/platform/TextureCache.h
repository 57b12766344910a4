#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// A texture ready to draw, with its pixel size.
struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

// Textures of image files, made once and kept. SVG art is rasterised at the
// size it is drawn, rounded up to a size step (steps of √2), so a sprite that
// is tweened in scale makes a handful of textures once instead of one per frame;
// PNG files have one texture. A file that fails to load is remembered as
// failed and logged once.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of `file` for drawing at about `drawW` × `drawH` pixels.
    // Returns an empty texture when the file cannot be loaded.
    CachedTexture Get(std::string_view file, float drawW, float drawH);

    // The file's own size in pixels (an SVG's document size); false if it cannot be read.
    bool NativeSize(std::string_view file, int* width, int* height);

    // A plain white 4 × 4 texture, for untextured quads batched with sprites.
    SDL_Texture* White();

    // Number of textures made so far (tests and benchmarks watch it).
    int TexturesCreated() const { return created_; }
    void Clear();

    // The size step that a drawn size of `pixels` is rasterised at.
    static int SizeStep(float pixels);
    // For an SVG of natural size nativeW x nativeH drawn at about drawW x drawH pixels: the
    // size step Get uses and the raster size it renders at.
    static void RasterSize(int nativeW, int nativeH, float drawW, float drawH, int* step, int* width, int* height);

    // Art rasterised ahead of time elsewhere (ArtPreparer's thread): makes the texture of the
    // SVG `file` at size step `step` from the surface, unless the cache has one. Takes the
    // surface (freed here). Main thread only, like everything else here.
    void Adopt(std::string_view file, int step, SDL_Surface* surface);

private:
    struct Entry {
        bool svg = false;
        bool failed = false;
        int nativeW = 0;
        int nativeH = 0;
        std::string bytes;  // SVG source, kept to rasterise further sizes
        std::vector<std::pair<int, CachedTexture>> sizes;  // size step → texture
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    Entry& Load(std::string_view file);
    CachedTexture Rasterise(Entry& e, std::string_view file, int step, int w, int h);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
    SDL_Texture* white_ = nullptr;
    int created_ = 0;
};
