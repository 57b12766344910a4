#include "platform/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/SvgSize.h"

namespace {
constexpr int kMinStep = 8;
constexpr int kMaxStep = 2048;

// Only `s` is folded to lower case, so `tail` must be given in lower case: "A.SVG" ends with
// ".svg".
bool EndsWith(std::string_view s, std::string_view tail) {
    if (s.size() < tail.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i) {
        char a = s[s.size() - tail.size() + i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != tail[i]) return false;
    }
    return true;
}

// The surface stays the caller's to free, whether or not a texture came of it.
SDL_Texture* MakeTexture(SDL_Renderer* r, SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
    for (auto& [name, e] : entries_) {
        for (auto& [step, tex] : e.sizes) {
            if (tex.texture) SDL_DestroyTexture(tex.texture);
        }
    }
    entries_.clear();
    if (white_) SDL_DestroyTexture(white_);
    white_ = nullptr;
}

int TextureCache::SizeStep(float pixels) {
    // Written as a negation so that NaN also ends here and never reaches the logarithm.
    if (!(pixels > kMinStep)) return kMinStep;
    if (pixels >= kMaxStep) return kMaxStep;
    // Steps 8, 11, 16, 23, 32, 45, 64, ... : at most √2 of oversampling.
    double k = std::ceil(std::log2(pixels / kMinStep) * 2.0 - 1e-6);
    // For 20 pixels, log2(20 / 8) * 2 is about 2.64, so k is 3 and the step is 8 * 2^1.5, rounded
    // to 23. The small subtraction above keeps an exact 16 at k = 2 when the logarithm comes out a
    // hair too large.
    int step = static_cast<int>(std::lround(kMinStep * std::pow(2.0, k / 2.0)));
    return std::clamp(step, kMinStep, kMaxStep);
}

TextureCache::Entry& TextureCache::Load(std::string_view file) {
    auto it = entries_.find(file);
    if (it != entries_.end()) return it->second;
    // The entry goes in before the file is read, so a failure is remembered too. Map nodes stay
    // put when the table grows, which lets jobs keep pointers to the key and the bytes.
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
        // A size found in the source saves the full raster below, which is made only to be
        // measured.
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
        // Step 0 is a placeholder: Get takes the front texture of a non-SVG file without looking
        // at the step.
        e.sizes.emplace_back(0, tex);
    }
    return e;
}

void TextureCache::RasterSize(int nativeW, int nativeH, float drawW, float drawH, int* step, int* width,
                              int* height) {
    // The longer side decides the raster size, in the document's own aspect.
    float longest = 0.0f;
    if (nativeW >= nativeH) {
        longest = std::max(std::fabs(drawW), std::fabs(drawH) * nativeW / std::max(1, nativeH));
    } else {
        longest = std::max(std::fabs(drawH), std::fabs(drawW) * nativeH / std::max(1, nativeW));
    }
    *step = SizeStep(longest);
    if (nativeW >= nativeH) {
        *width = *step;
        *height = std::max(1, static_cast<int>(std::lround(static_cast<double>(*step) * nativeH / std::max(1, nativeW))));
    } else {
        *height = *step;
        *width = std::max(1, static_cast<int>(std::lround(static_cast<double>(*step) * nativeW / std::max(1, nativeH))));
    }
}

void TextureCache::Adopt(std::string_view file, int step, SDL_Surface* surface) {
    if (!surface) return;
    Entry& e = Load(file);
    const bool have = std::any_of(e.sizes.begin(), e.sizes.end(), [step](const auto& s) { return s.first == step; });
    if (!e.failed && e.svg && !have) {
        CachedTexture tex{MakeTexture(renderer_, surface), surface->w, surface->h};
        if (tex.texture) {
            ++created_;
            e.sizes.emplace_back(step, tex);
        }
    }
    SDL_FreeSurface(surface);
}

CachedTexture TextureCache::Rasterise(Entry& e, std::string_view file, int step, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(e.bytes.data(), static_cast<int>(e.bytes.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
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

CachedTexture TextureCache::Get(std::string_view file, float drawW, float drawH) {
    Entry& e = Load(file);
    if (e.failed) return {};
    if (!e.svg) return e.sizes.empty() ? CachedTexture{} : e.sizes.front().second;
    int step = 0, w = 0, h = 0;
    RasterSize(e.nativeW, e.nativeH, drawW, drawH, &step, &w, &h);
    for (auto& [s, tex] : e.sizes) {
        if (s == step) return tex;
    }
    return Rasterise(e, file, step, w, h);
}

// Either pointer may be null, and on failure neither value is written.
bool TextureCache::NativeSize(std::string_view file, int* width, int* height) {
    Entry& e = Load(file);
    if (e.failed) return false;
    if (width) *width = e.nativeW;
    if (height) *height = e.nativeH;
    return true;
}

// Made on first use; after a failure the next call tries again.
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
