#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/EngineModule.h"
#include "platform/render/RenderContext.h"

class DrawCatchUp;
class ScreenLayer;
class Engine;
class FogEffect;
class Font;
class FrameCensus;
class Renderer;
class Renderer2D;
class TextureCache;
class Window;

// Draws the frame: the world's renderers through the main camera, then the
// full-screen overlays (fog), then the canvases; and works out, every frame
// and headless too, which renderers left the camera's view.
//
// Headless nothing is drawn unless a screenshot is due; the screen (a hidden
// window on the dummy video driver, software renderer) is opened the first
// time one is.
class RendererModule : public EngineModule {
public:
    RendererModule();
    ~RendererModule() override;

    // The module of the current engine, added on first use; null without an engine.
    static RendererModule* Current();
    static RendererModule* Find();

    void OnAttach(Engine& engine) override;
    void Render(bool headless) override;
    void OnShutdown() override;
    // Frees every texture while the screen's renderer still exists (the window module calls it).
    void ReleaseDevice();

    void Add(Renderer* r);
    void Remove(Renderer* r);
    // Has the renderer prepare its art before the next frame is drawn.
    void Prepare(Renderer* r);
    // Whether art is prepared ahead at all (not for headless runs that draw no frame).
    bool Prepares() const;
    void Add(ScreenLayer* c);
    void Remove(ScreenLayer* c);
    void Add(FogEffect* f);
    void Remove(FogEffect* f);
    const std::vector<ScreenLayer*>& screenLayers() const { return canvases_; }

    // Draws the scene as it is now into the screen's back buffer (not shown);
    // false when no screen can be opened. With a census, it also lists what was drawn.
    bool DrawFrame(FrameCensus* census = nullptr);
    // Draws the scene as it is now and writes it as a PNG file (replacing one).
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr);
    // Writes the screen as a PNG once this frame has been drawn (before it is shown); `done`
    // then hears whether it was written.
    void RequestScreenshot(const std::string& path, std::function<void(bool written)> done = {});
    // The drawn picture as 0xAARRGGBB rows, top row first; empty if nothing can be drawn.
    std::vector<uint32_t> ReadPixels(int* width, int* height);

    Renderer2D* draw() const { return draw_.get(); }
    TextureCache* textures() const { return textures_.get(); }
    Font* font() const { return font_.get(); }
    int framesDrawn() const { return framesDrawn_; }

    // Whether work that only serves the picture may wait for the next frame drawn: while none
    // is drawn every frame (headless, a minimised or hidden window), unless turned off.
    bool PictureCanWait() const;
    // On by default; off, everything is done every frame as in a window (tests compare both).
    void SetPictureCanWait(bool on) { pictureCanWait_ = on; }
    // Called right before every frame drawn, in the order added, until removed.
    void AddCatchUp(DrawCatchUp* c);
    void RemoveCatchUp(DrawCatchUp* c);
    // Brings what waited up to date now, as drawing a frame does first (for a look at where
    // things are drawn without drawing them).
    void CatchUp();

    // A seed for a particle system of its own, the same in every run.
    uint64_t NextEffectSeed();

private:
    bool EnsureDevice();
    void UpdateVisibility();
    void CountWorld(Renderer& r, int firstCommand);
    // Closes the gaps renderers switched off left in the list, keeping the order of the rest
    // (the order they are drawn and told they became invisible in).
    void CloseGaps();
    bool Listed(const Renderer* r) const;
    void MakeTextures();

    Engine* engine_ = nullptr;
    Window* window_ = nullptr;
    std::unique_ptr<Renderer2D> draw_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<Font> font_;
    SDL_Texture* softDot_ = nullptr;
    SDL_Texture* fog_ = nullptr;
    std::vector<Renderer*> renderers_;  // null where one was taken out since the last CloseGaps
    std::size_t gaps_ = 0;
    std::vector<ScreenLayer*> canvases_;
    std::vector<FogEffect*> fogs_;
    struct PendingShot {
        std::string path;
        std::function<void(bool)> done;
    };
    std::vector<PendingShot> pendingShots_;
    std::vector<ScreenLayer*> canvasOrder_;
    std::vector<Renderer*> toPrepare_;
    std::vector<DrawCatchUp*> catchUps_;
    bool pictureCanWait_ = true;
    RenderContext ctx_;
    int framesDrawn_ = 0;
    uint64_t effectSeeds_ = 0;
    bool deviceFailed_ = false;
};
