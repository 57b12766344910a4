#include "platform/render/RendererModule.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/DrawCatchUp.h"
#include "platform/render/ScreenLayer.h"
#include "platform/object/Engine.h"
#include "platform/render/FogEffect.h"
#include "platform/render/Font.h"
#include "platform/render/FrameCensus.h"
#include "platform/object/GameObject.h"
#include "platform/frame/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Renderer2D.h"
#include "platform/frame/Screen.h"
#include "platform/frame/StableSort.h"
#include "platform/render/TextureCache.h"
#include "platform/frame/Time.h"
#include "platform/render/Window.h"
#include "platform/render/WindowModule.h"

RendererModule::RendererModule() {
    renderers_.reserve(1024);
    toPrepare_.reserve(1024);
}

RendererModule::~RendererModule() {
    OnShutdown();
}

RendererModule* RendererModule::Current() {
    Engine* e = Engine::Current();
    return e ? &e->EnsureModule<RendererModule>() : nullptr;
}

RendererModule* RendererModule::Find() {
    Engine* e = Engine::Current();
    return e ? e->GetModule<RendererModule>() : nullptr;
}

bool RendererModule::PictureCanWait() const {
    return pictureCanWait_ && engine_ && (engine_->headless() || engine_->unseen());
}

void RendererModule::AddCatchUp(DrawCatchUp* c) {
    if (c && std::find(catchUps_.begin(), catchUps_.end(), c) == catchUps_.end()) catchUps_.push_back(c);
}

void RendererModule::RemoveCatchUp(DrawCatchUp* c) { std::erase(catchUps_, c); }

void RendererModule::CatchUp() {
    for (DrawCatchUp* c : catchUps_) c->CatchUpForDraw();
}

void RendererModule::OnAttach(Engine& engine) {
    engine_ = &engine;
    engine.EnsureModule<WindowModule>();
    effectSeeds_ = engine.config().seed * 0x9E3779B97F4A7C15ull + 12345;
}

void RendererModule::ReleaseDevice() {
    // Textures belong to the renderer of the window: free them before it goes.
    if (softDot_) SDL_DestroyTexture(softDot_);
    if (fog_) SDL_DestroyTexture(fog_);
    softDot_ = fog_ = nullptr;
    font_.reset();
    textures_.reset();
    draw_.reset();
    window_ = nullptr;
}

void RendererModule::OnShutdown() {
    ReleaseDevice();
    for (Renderer* r : toPrepare_) r->prepareQueued_ = false;
    toPrepare_.clear();
    renderers_.clear();
    gaps_ = 0;
    canvases_.clear();
    fogs_.clear();
}

uint64_t RendererModule::NextEffectSeed() {
    effectSeeds_ = effectSeeds_ * 6364136223846793005ull + 1442695040888963407ull;
    return effectSeeds_;
}

// Switching a renderer on and off (pooled shells, every shot) finds its place in the list by
// the slot it keeps, not by a search through a thousand others.
bool RendererModule::Listed(const Renderer* r) const {
    return r->moduleSlot_ >= 0 && static_cast<std::size_t>(r->moduleSlot_) < renderers_.size() &&
           renderers_[r->moduleSlot_] == r;
}
void RendererModule::Add(Renderer* r) {
    if (!Listed(r)) {
        r->moduleSlot_ = static_cast<int>(renderers_.size());
        renderers_.push_back(r);
    }
    Prepare(r);
}
void RendererModule::Remove(Renderer* r) {
    if (Listed(r)) {
        renderers_[r->moduleSlot_] = nullptr;
        ++gaps_;
    }
    r->moduleSlot_ = -1;
    if (r->prepareQueued_) {
        r->prepareQueued_ = false;
        toPrepare_.erase(std::remove(toPrepare_.begin(), toPrepare_.end(), r), toPrepare_.end());
    }
}
// In a window, and headless once something draws frames (a benchmark, screenshots).
bool RendererModule::Prepares() const { return draw_ || !(engine_ && engine_->headless()); }

void RendererModule::Prepare(Renderer* r) {
    if (r->prepareQueued_ || !Prepares()) return;
    r->prepareQueued_ = true;
    toPrepare_.push_back(r);
}
void RendererModule::Add(ScreenLayer* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void RendererModule::Remove(ScreenLayer* c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
}
void RendererModule::Add(FogEffect* f) {
    if (std::find(fogs_.begin(), fogs_.end(), f) == fogs_.end()) fogs_.push_back(f);
}
void RendererModule::Remove(FogEffect* f) { fogs_.erase(std::remove(fogs_.begin(), fogs_.end(), f), fogs_.end()); }

bool RendererModule::EnsureDevice() {
    if (draw_) return true;
    if (deviceFailed_) return false;
    Engine* e = engine_ ? engine_ : Engine::Current();
    WindowModule* wm = e ? &e->EnsureModule<WindowModule>() : nullptr;
    window_ = wm ? wm->EnsureWindow() : nullptr;
    if (!window_) {
        deviceFailed_ = true;
        return false;
    }
    draw_ = std::make_unique<Renderer2D>(window_->Renderer());
    // A released texture's scaled copies go with it (and the kept picture is drawn afresh).
    textures_ = std::make_unique<TextureCache>(window_->Renderer(), [this](SDL_Texture* t) {
        if (draw_) draw_->Forget(t);
    });
    font_ = std::make_unique<Font>(window_->Renderer(), Font::FindSystemFont());
    MakeTextures();
    return true;
}

void RendererModule::MakeTextures() {
    SDL_Renderer* r = window_->Renderer();
    // A soft round dot for particles without a sprite of their own.
    {
        const int n = 64;
        std::vector<uint32_t> px(n * n);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                a = a * a * (3 - 2 * a);
                px[y * n + x] = (static_cast<uint32_t>(a * 255.0f + 0.5f) << 24) | 0xFFFFFFu;
            }
        }
        softDot_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, n, n);
        if (softDot_) {
            SDL_UpdateTexture(softDot_, nullptr, px.data(), n * 4);
            SDL_SetTextureBlendMode(softDot_, SDL_BLENDMODE_BLEND);
        }
    }
    // Tileable cloud noise for the fog overlay (value noise, three octaves, fixed seed).
    {
        const int n = 256;
        auto hash = [](int x, int y, int s) {
            uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                         static_cast<uint32_t>(s) * 2246822519u;
            h = (h ^ (h >> 13)) * 1274126177u;
            return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
        };
        auto noise = [&](float x, float y, int period, int s) {
            int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
            float fx = x - x0, fy = y - y0;
            fx = fx * fx * (3 - 2 * fx);
            fy = fy * fy * (3 - 2 * fy);
            auto v = [&](int xi, int yi) {
                return hash(((xi % period) + period) % period, ((yi % period) + period) % period, s);
            };
            float a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * fx;
            float b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * fx;
            return a + (b - a) * fy;
        };
        std::vector<uint32_t> px(n * n);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                float v = 0, amp = 0.55f, total = 0;
                for (int o = 0; o < 3; ++o) {
                    int period = 4 << o;
                    v += amp * noise(x * period / static_cast<float>(n), y * period / static_cast<float>(n), period, o);
                    total += amp;
                    amp *= 0.5f;
                }
                v /= total;
                float a = std::clamp((v - 0.25f) * 1.6f, 0.0f, 1.0f);
                px[y * n + x] = (static_cast<uint32_t>(a * 255.0f + 0.5f) << 24) | 0xFFFFFFu;
            }
        }
        fog_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, n, n);
        if (fog_) {
            SDL_UpdateTexture(fog_, nullptr, px.data(), n * 4);
            SDL_SetTextureBlendMode(fog_, SDL_BLENDMODE_BLEND);
        }
    }
}

void RendererModule::CloseGaps() {
    if (gaps_ == 0) return;
    std::size_t w = 0;
    for (Renderer* r : renderers_) {
        if (!r) continue;
        r->moduleSlot_ = static_cast<int>(w);
        renderers_[w++] = r;
    }
    renderers_.resize(w);
    gaps_ = 0;
}

void RendererModule::UpdateVisibility() {
    CloseGaps();
    Camera* cam = Camera::main();
    if (!cam) return;
    glm::vec2 vmin, vmax;
    cam->ViewBounds(&vmin, &vmax);
    // Collected first: a handler may switch renderers off, which edits the list.
    static thread_local std::vector<Handle<GameObject>> left;
    left.clear();
    for (Renderer* r : renderers_) {
        if (!r || !r->isActiveAndEnabled()) continue;
        if (!r->gameObject().hearsBecameInvisible()) {
            // Nobody hears of it (the blocks, their numbers, the backdrop): no bounds to work out.
            r->visible_ = false;
            continue;
        }
        glm::vec2 bmin, bmax;
        bool visible = r->WorldBounds(&bmin, &bmax) && bmax.x >= vmin.x && bmin.x <= vmax.x && bmax.y >= vmin.y &&
                       bmin.y <= vmax.y;
        if (r->visible_ && !visible) left.emplace_back(&r->gameObject());
        r->visible_ = visible;
    }
    for (auto& h : left) {
        if (GameObject* o = h.Get(); o && o->activeInHierarchy()) o->SendBecameInvisible();
    }
}

void RendererModule::CountWorld(Renderer& r, int firstCommand) {
    CensusEntry e;
    e.order = r.Order();
    e.sortingOrder = r.sortingOrder();
    glm::vec2 lo, hi;
    if (r.WorldBounds(&lo, &hi)) {
        e.culled = hi.x < ctx_.viewMin.x || lo.x > ctx_.viewMax.x || hi.y < ctx_.viewMin.y || lo.y > ctx_.viewMax.y;
        const SDL_FPoint a = ctx_.ToScreen(lo), b = ctx_.ToScreen(hi);
        e.x = a.x;
        e.y = b.y;
        e.w = b.x - a.x;
        e.h = a.y - b.y;
    }
    ctx_.census->Record(r, ctx_, firstCommand, std::move(e));
}

bool RendererModule::DrawFrame(FrameCensus* census) {
    if (!EnsureDevice()) return false;
    Screen::SetSize(window_->Width(), window_->Height());
    CatchUp();
    Camera* cam = Camera::main();
    ctx_.census = census;
    if (census) census->Start(window_->Width(), window_->Height());
    ctx_.draw = draw_.get();
    ctx_.textures = textures_.get();
    ctx_.font = font_.get();
    ctx_.softDot = softDot_;
    ctx_.fogTexture = fog_;
    ctx_.width = window_->Width();
    ctx_.height = window_->Height();
    ctx_.time = Time::time();
    if (cam) {
        glm::vec3 p = cam->transform().position();
        ctx_.camera = {p.x, p.y};
        ctx_.ppu = cam->PixelsPerUnit();
        cam->ViewBounds(&ctx_.viewMin, &ctx_.viewMax);
    } else {
        ctx_.camera = {0, 0};
        ctx_.ppu = ctx_.height / 10.0f;
        ctx_.viewMin = {-ctx_.width / (2 * ctx_.ppu), -5};
        ctx_.viewMax = {ctx_.width / (2 * ctx_.ppu), 5};
    }
    // Art finished on the worker threads becomes a texture, one a frame; what the renderers
    // switched on or changed since the last frame will draw starts being rasterised there, all
    // at once (the draws below wait for what they need).
    textures_->FinishPrepared(1);
    for (Renderer* r : toPrepare_) {
        r->prepareQueued_ = false;
        if (cam && r->isActiveAndEnabled()) r->PrepareArt(ctx_);
    }
    toPrepare_.clear();
    Color bg = cam ? cam->backgroundColor() : Color::Black();
    auto to8 = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    draw_->Begin(SDL_Color{to8(bg.r), to8(bg.g), to8(bg.b), 255});
    if (cam) {
        CloseGaps();
        for (size_t i = 0; i < renderers_.size(); ++i) {
            Renderer* r = renderers_[i];
            if (!r || !r->isActiveAndEnabled()) continue;
            const int first = draw_->Queued();
            r->Draw(ctx_);
            if (census) CountWorld(*r, first);
        }
    }
    for (FogEffect* f : fogs_) {
        if (!f->isActiveAndEnabled()) continue;
        const int first = draw_->Queued();
        f->Draw(ctx_);
        if (census) census->Record(*f, ctx_, first, CensusEntry{});
    }
    canvasOrder_.assign(canvases_.begin(), canvases_.end());
    StableSortInPlace(canvasOrder_.begin(), canvasOrder_.end(),
                      [](ScreenLayer* a, ScreenLayer* b) { return a->sortingOrder() < b->sortingOrder(); });
    int rank = 0;
    for (ScreenLayer* c : canvasOrder_) {
        if (c->Shown()) c->Draw(ctx_, rank++);
    }
    if (census) census->Finish();
    ctx_.census = nullptr;
    draw_->Flush();
    // SDL queues drawing until it is shown or read; headless nothing shows it.
    SDL_RenderFlush(window_->Renderer());
    ++framesDrawn_;
    return true;
}

void RendererModule::Render(bool headless) {
    UpdateVisibility();
    // A minimised or hidden window draws nothing (a screenshot asked for is still drawn).
    const bool unseen = engine_ && engine_->unseen();
    if ((headless || unseen) && pendingShots_.empty()) return;
    // Fewer frames drawn than stepped (the frame-rate setting): only every n-th is drawn.
    const int target = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    const int every = std::max(1, (target + Time::drawnFrameRate() / 2) / Time::drawnFrameRate());
    if (!headless && every > 1 && Time::frameCount() % every != 0 && pendingShots_.empty()) return;
    // Taken out first: a `done` may ask for the next shot.
    std::vector<PendingShot> shots = std::move(pendingShots_);
    pendingShots_.clear();
    if (!DrawFrame()) {
        for (const auto& p : shots) {
            Log::Error("cannot take a screenshot: no screen for ", p.path);
            if (p.done) p.done(false);
        }
        return;
    }
    for (const auto& p : shots) {
        std::string error;
        const bool written = window_->SavePng(p.path, &error);
        if (!written) Log::Error("cannot write the screenshot: ", error);
        if (p.done) p.done(written);
    }
    if (!headless && !unseen) window_->Present();
}

bool RendererModule::SaveScreenshot(const std::string& path, std::string* error) {
    if (!DrawFrame()) {
        if (error) *error = "no screen to draw on";
        return false;
    }
    return window_->SavePng(path, error);
}

void RendererModule::RequestScreenshot(const std::string& path, std::function<void(bool)> done) {
    pendingShots_.push_back({path, std::move(done)});
}

std::vector<uint32_t> RendererModule::ReadPixels(int* width, int* height) {
    if (!DrawFrame()) return {};
    if (width) *width = window_->Width();
    if (height) *height = window_->Height();
    return window_->ReadPixels();
}
