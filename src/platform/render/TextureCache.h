#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// One SVG raster made on a worker thread: the source (owned by the cache's entry), the size,
// and the surface once it is done (null if it failed).
struct RasterJob {
    std::string_view file;  // the cache's own key
    int step = 0;
    const std::string* bytes = nullptr;
    int width = 0;
    int height = 0;
    SDL_Surface* surface = nullptr;
    bool started = false;  // a worker took it
    bool done = false;
    bool dropped = false;  // its file was released meanwhile: the surface is only freed
};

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
//
// Prepare asks for a raster ahead of its first draw: SVG art is rasterised into
// a surface on worker threads (textures are made on the main thread, as SDL
// wants), several at once, and Get waits for one that is still being made. The
// first frame and a new landscape are drawn without rasterising picture after
// picture on the main thread.
//
// Textures stay until their file is released (Release: a landscape that has gone); `forget`
// hears of every texture just before it is destroyed, so nothing made from it is used again.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer, std::function<void(SDL_Texture*)> forget = {});
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of `file` for drawing at about `drawW` × `drawH` pixels.
    // Returns an empty texture when the file cannot be loaded.
    CachedTexture Get(std::string_view file, float drawW, float drawH);
    // Starts rasterising what Get(file, drawW, drawH) will need, off the main thread. Art wanted
    // only later (`later`: another landscape) waits until the first frames have been drawn, so
    // that it never delays a start.
    void Prepare(std::string_view file, float drawW, float drawH, bool later = false);
    // Makes the textures of at most `count` rasters the workers have finished (a frame does
    // one, so that a big picture prepared ahead costs its frame a texture, not a raster).
    void FinishPrepared(int count);
    // The same without counting a frame: for a loading screen that waits on its art.
    void MakePreparedTextures(int count);
    // True once what Get(file, drawW, drawH) needs is made (or the file cannot be loaded:
    // nothing more will come of it).
    bool IsPrepared(std::string_view file, float drawW, float drawH);

    // The file's own size in pixels (an SVG's document size); false if it cannot be read.
    bool NativeSize(std::string_view file, int* width, int* height);

    // A plain white 4 × 4 texture, for untextured quads batched with sprites.
    SDL_Texture* White();

    // Frees every texture of `file` and drops what is being rasterised for it; a later Get or
    // Prepare makes them again (an SVG's source stays read). ReturnFreedMemory after a batch.
    void Release(std::string_view file);
    // Hands memory freed inside the allocator's heaps back to the system (big pictures freed on
    // the main thread after worker threads made them, a released landscape). A few milliseconds:
    // for the end of a loading screen and a change behind the fog, not for every frame.
    static void ReturnFreedMemory();

    // Number of textures made so far (tests and benchmarks watch it).
    int TexturesCreated() const { return created_; }
    // Whether any texture of `file` is held now, and the pixel bytes of all held textures.
    bool Holds(std::string_view file) const;
    std::size_t HeldBytes() const;
    void Clear();

    // The size step that a drawn size of `pixels` is rasterised at.
    static int SizeStep(float pixels);

private:
    struct Entry {
        bool svg = false;
        bool failed = false;
        int nativeW = 0;
        int nativeH = 0;
        std::string bytes;                                 // SVG source, kept to rasterise further sizes
        std::vector<std::pair<int, CachedTexture>> sizes;  // size step → texture
        std::vector<std::pair<int, std::shared_ptr<struct RasterJob>>> pending;  // size step → job
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    Entry& Load(std::string_view file);
    static int StepFor(const Entry& e, float drawW, float drawH);
    static void RasterSize(const Entry& e, int step, int* w, int* h);
    CachedTexture Rasterise(Entry& e, std::string_view file, int step);
    // The texture of a finished job (or of a failed one: empty, logged).
    CachedTexture Finish(Entry& e, std::string_view file, int step, SDL_Surface* s);
    void Work();
    void StopWorkers();
    void Destroy(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    std::function<void(SDL_Texture*)> forget_;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
    SDL_Texture* white_ = nullptr;
    int created_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<std::shared_ptr<RasterJob>> queue_;
    std::vector<std::shared_ptr<RasterJob>> ready_;  // finished by a worker, not yet a texture
    std::vector<std::shared_ptr<RasterJob>> later_;  // waiting for framesFinished_ to pass
    int framesFinished_ = 0;                         // calls of FinishPrepared
    std::vector<std::thread> workers_;
    bool stop_ = false;
};
