#include "platform/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/render/SvgSize.h"

namespace {
constexpr int kMinStep = 8;
// Art wanted later is rasterised once this many frames have been drawn.
constexpr int kLaterAfterFrames = 30;
constexpr int kMaxStep = 2048;
// The browser build runs without threads: there the queued rasters are made on the main thread,
// as many a frame as would have become textures.
#ifdef __EMSCRIPTEN__
constexpr bool kWorkerThreads = false;
#else
constexpr bool kWorkerThreads = true;
#endif

bool EndsWith(std::string_view s, std::string_view tail) {
    if (s.size() < tail.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i) {
        char a = s[s.size() - tail.size() + i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != tail[i]) return false;
    }
    return true;
}

SDL_Texture* MakeTexture(SDL_Renderer* r, SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}
}  // namespace

namespace {
// Pictures are surfaces of up to a few megabytes, made on the worker threads and freed when they
// became textures. glibc raises its mapping threshold after the first such free and keeps the
// next ones in the threads' heaps; fixed, they are mapped and given back to the system when
// freed (with the landscape released behind the fog, 15-18 MB less in play and 8 MB less at the
// loading screen's peak). From the first texture on: the loading screen's frames are paced, and
// the first frame of play comes no later for it (255 ms either way in a window under Xvfb).
void MapBigBlocks() {
#ifdef __GLIBC__
    static std::once_flag once;
    std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, 256 * 1024); });
#endif
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::function<void(SDL_Texture*)> forget)
    : renderer_(renderer), forget_(std::move(forget)) {
    MapBigBlocks();
}

void TextureCache::ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::StopWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
    workers_.clear();
    queue_.clear();
    for (auto& job : ready_) {
        if (job->dropped && job->surface) SDL_FreeSurface(job->surface);
    }
    ready_.clear();
    later_.clear();
    stop_ = false;
}

void TextureCache::Work() {
    for (;;) {
        std::shared_ptr<RasterJob> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            job->started = true;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(job->bytes->data(), static_cast<int>(job->bytes->size()));
        SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, job->width, job->height) : nullptr;
        if (rw) SDL_RWclose(rw);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job->surface = s;
            job->done = true;
            ready_.push_back(std::move(job));
        }
        done_.notify_all();
    }
}

void TextureCache::Clear() {
    // The workers read the entries' sources: they stop first.
    StopWorkers();
    for (auto& [name, e] : entries_) {
        for (auto& [step, job] : e.pending) {
            if (job->surface) SDL_FreeSurface(job->surface);
        }
        for (auto& [step, tex] : e.sizes) Destroy(tex.texture);
    }
    entries_.clear();
    Destroy(white_);
    white_ = nullptr;
}

void TextureCache::Destroy(SDL_Texture* texture) {
    if (!texture) return;
    if (forget_) forget_(texture);
    SDL_DestroyTexture(texture);
}

void TextureCache::Release(std::string_view file) {
    auto it = entries_.find(file);
    if (it == entries_.end()) return;
    Entry& e = it->second;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& [step, job] : e.pending) {
            // Not started: taken off its list. Started: the worker still reads the entry's source,
            // which stays; its surface is freed when it comes back.
            if (auto q = std::find(queue_.begin(), queue_.end(), job); q != queue_.end()) queue_.erase(q);
            if (auto l = std::find(later_.begin(), later_.end(), job); l != later_.end()) later_.erase(l);
            if (job->done) {
                if (job->surface) SDL_FreeSurface(job->surface);
                job->surface = nullptr;
                ready_.erase(std::remove(ready_.begin(), ready_.end(), job), ready_.end());
            } else {
                job->dropped = true;
            }
        }
    }
    e.pending.clear();
    for (auto& [step, tex] : e.sizes) Destroy(tex.texture);
    e.sizes.clear();
    // A PNG is read again from its file; an SVG keeps its source for the next raster.
    if (!e.svg && !e.failed) entries_.erase(it);
}

bool TextureCache::Holds(std::string_view file) const {
    auto it = entries_.find(file);
    if (it == entries_.end()) return false;
    return std::any_of(it->second.sizes.begin(), it->second.sizes.end(),
                       [](const auto& s) { return s.second.texture != nullptr; });
}

std::size_t TextureCache::HeldBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, e] : entries_) {
        for (const auto& [step, tex] : e.sizes) {
            if (tex.texture) bytes += static_cast<std::size_t>(tex.width) * static_cast<std::size_t>(tex.height) * 4;
        }
    }
    return bytes;
}

int TextureCache::SizeStep(float pixels) {
    if (!(pixels > kMinStep)) return kMinStep;
    if (pixels >= kMaxStep) return kMaxStep;
    // Steps 8, 11, 16, 23, 32, 45, 64, ... : at most √2 of oversampling.
    double k = std::ceil(std::log2(pixels / kMinStep) * 2.0 - 1e-6);
    int step = static_cast<int>(std::lround(kMinStep * std::pow(2.0, k / 2.0)));
    return std::clamp(step, kMinStep, kMaxStep);
}

TextureCache::Entry& TextureCache::Load(std::string_view file) {
    auto it = entries_.find(file);
    if (it != entries_.end()) return it->second;
    Entry& e = entries_.emplace(std::string(file), Entry{}).first->second;
    e.svg = EndsWith(file, ".svg");
    std::string path(file);
    if (e.svg) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            e.failed = true;
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "cannot open image %s", path.c_str());
            return e;
        }
        std::ostringstream ss;
        ss << in.rdbuf();
        e.bytes = ss.str();
        glm::ivec2 natural;
        if (ReadSvgSize(e.bytes, natural)) {
            e.nativeW = natural.x;
            e.nativeH = natural.y;
            return e;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(e.bytes.data(), static_cast<int>(e.bytes.size()));
        SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, 0, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!s) {
            e.failed = true;
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "cannot read SVG %s: %s", path.c_str(), IMG_GetError());
            return e;
        }
        e.nativeW = s->w;
        e.nativeH = s->h;
        SDL_FreeSurface(s);
    } else {
        SDL_Surface* s = IMG_Load(path.c_str());
        if (!s) {
            e.failed = true;
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "cannot read image %s: %s", path.c_str(), IMG_GetError());
            return e;
        }
        e.nativeW = s->w;
        e.nativeH = s->h;
        CachedTexture tex{MakeTexture(renderer_, s), s->w, s->h};
        SDL_FreeSurface(s);
        if (!tex.texture) {
            e.failed = true;
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "cannot make a texture of %s: %s", path.c_str(), SDL_GetError());
            return e;
        }
        ++created_;
        e.sizes.emplace_back(0, tex);
    }
    return e;
}

void TextureCache::RasterSize(const Entry& e, int step, int* w, int* h) {
    if (e.nativeW >= e.nativeH) {
        *w = step;
        *h = std::max(1, static_cast<int>(std::lround(static_cast<double>(step) * e.nativeH / std::max(1, e.nativeW))));
    } else {
        *h = step;
        *w = std::max(1, static_cast<int>(std::lround(static_cast<double>(step) * e.nativeW / std::max(1, e.nativeH))));
    }
}

CachedTexture TextureCache::Rasterise(Entry& e, std::string_view file, int step) {
    int w = 0, h = 0;
    RasterSize(e, step, &w, &h);
    SDL_RWops* rw = SDL_RWFromConstMem(e.bytes.data(), static_cast<int>(e.bytes.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    return Finish(e, file, step, s);
}

CachedTexture TextureCache::Finish(Entry& e, std::string_view file, int step, SDL_Surface* s) {
    CachedTexture tex;
    if (s) {
        tex = CachedTexture{MakeTexture(renderer_, s), s->w, s->h};
        SDL_FreeSurface(s);
    }
    if (!tex.texture) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "cannot rasterise %.*s at %d px", static_cast<int>(file.size()),
                     file.data(), step);
        tex = CachedTexture{};
    } else {
        ++created_;
    }
    // Remember failures too, so a broken size is not retried every frame.
    e.sizes.emplace_back(step, tex);
    return tex;
}

int TextureCache::StepFor(const Entry& e, float drawW, float drawH) {
    // The longer side decides the raster size, in the document's own aspect.
    float longest = 0.0f;
    if (e.nativeW >= e.nativeH) {
        longest = std::max(std::fabs(drawW), std::fabs(drawH) * e.nativeW / std::max(1, e.nativeH));
    } else {
        longest = std::max(std::fabs(drawH), std::fabs(drawW) * e.nativeH / std::max(1, e.nativeW));
    }
    return SizeStep(longest);
}

CachedTexture TextureCache::Get(std::string_view file, float drawW, float drawH) {
    Entry& e = Load(file);
    if (e.failed) return {};
    if (!e.svg) return e.sizes.empty() ? CachedTexture{} : e.sizes.front().second;
    const int step = StepFor(e, drawW, drawH);
    for (auto& [s, tex] : e.sizes) {
        if (s == step) return tex;
    }
    for (std::size_t i = 0; i < e.pending.size(); ++i) {
        if (e.pending[i].first != step) continue;
        std::shared_ptr<RasterJob> job = std::move(e.pending[i].second);
        e.pending.erase(e.pending.begin() + static_cast<std::ptrdiff_t>(i));
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!job->started) {
                // No worker has got to it (they may be busy, or the machine is): made here.
                auto queued = std::find(queue_.begin(), queue_.end(), job);
                if (queued != queue_.end()) {
                    queue_.erase(queued);
                } else {
                    later_.erase(std::find(later_.begin(), later_.end(), job));
                }
                lock.unlock();
                return Rasterise(e, file, step);
            }
            done_.wait(lock, [&] { return job->done; });
        }
        return Finish(e, file, step, job->surface);
    }
    return Rasterise(e, file, step);
}

void TextureCache::FinishPrepared(int count) {
    if (++framesFinished_ >= kLaterAfterFrames && !later_.empty()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (auto& job : later_) queue_.push_back(std::move(job));
        }
        later_.clear();
        wake_.notify_all();
    }
    MakePreparedTextures(count);
}

void TextureCache::MakePreparedTextures(int count) {
    for (int n = 0; n < count; ++n) {
        std::shared_ptr<RasterJob> job;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (kWorkerThreads) {
                if (ready_.empty()) return;
                job = std::move(ready_.front());
                ready_.erase(ready_.begin());
            } else {
                if (queue_.empty()) return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
        }
        if (job->dropped) {
            if (job->surface) SDL_FreeSurface(job->surface);
            continue;
        }
        // A draw may have taken it already (and made its texture).
        auto it = entries_.find(job->file);
        if (it == entries_.end()) continue;
        Entry& e = it->second;
        auto p = std::find_if(e.pending.begin(), e.pending.end(), [&](const auto& j) { return j.second == job; });
        if (p == e.pending.end()) continue;
        e.pending.erase(p);
        if (kWorkerThreads) {
            Finish(e, job->file, job->step, job->surface);
        } else {
            Rasterise(e, job->file, job->step);
        }
    }
}

void TextureCache::Prepare(std::string_view file, float drawW, float drawH, bool later) {
    Entry& e = Load(file);
    if (e.failed || !e.svg) return;
    const int step = StepFor(e, drawW, drawH);
    for (auto& [s, tex] : e.sizes) {
        if (s == step) return;
    }
    for (auto& [s, job] : e.pending) {
        if (s == step) return;
    }
    auto job = std::make_shared<RasterJob>();
    job->file = entries_.find(file)->first;
    job->step = step;
    job->bytes = &e.bytes;
    RasterSize(e, step, &job->width, &job->height);
    e.pending.emplace_back(step, job);
    if (kWorkerThreads && workers_.empty()) {
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned n = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
        for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { Work(); });
    }
    if (later && framesFinished_ < kLaterAfterFrames) {
        later_.push_back(std::move(job));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

bool TextureCache::IsPrepared(std::string_view file, float drawW, float drawH) {
    Entry& e = Load(file);
    if (e.failed || !e.svg) return true;
    const int step = StepFor(e, drawW, drawH);
    return std::any_of(e.sizes.begin(), e.sizes.end(), [step](const auto& s) { return s.first == step; });
}

bool TextureCache::NativeSize(std::string_view file, int* width, int* height) {
    Entry& e = Load(file);
    if (e.failed) return false;
    if (width) *width = e.nativeW;
    if (height) *height = e.nativeH;
    return true;
}

SDL_Texture* TextureCache::White() {
    if (white_) return white_;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
    white_ = MakeTexture(renderer_, s);
    SDL_FreeSurface(s);
    if (white_) ++created_;
    return white_;
}
