#include "platform/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>

namespace {
constexpr int kBuckets[] = {12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128, 160};

std::string& OverrideStore() {
    static std::string path;
    return path;
}
std::string& BundledStore() {
    static std::string path;
    return path;
}
}  // namespace

void Font::SetOverridePath(const std::string& path) { OverrideStore() = path; }
void Font::SetBundledPath(const std::string& path) { BundledStore() = path; }
const std::string& Font::OverridePath() { return OverrideStore(); }

std::string Font::FindSystemFont() {
    if (!OverrideStore().empty()) return OverrideStore();
    if (const char* env = std::getenv("IB_FONT"); env && *env) return env;
    std::error_code ec;
    if (!BundledStore().empty() && std::filesystem::is_regular_file(BundledStore(), ec)) return BundledStore();
    // CJK fonts first: every label of the game is Chinese.
    static const char* kCandidates[] = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
        "/usr/share/fonts/truetype/arphic/uming.ttc",
        "/System/Library/Fonts/PingFang.ttc",
        "/system/fonts/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (const char* c : kCandidates) {
        if (std::filesystem::exists(c, ec)) return c;
    }
    return kCandidates[0];
}

int Font::SizeBucket(float pixels) {
    for (int b : kBuckets) {
        if (pixels <= b) return b;
    }
    return kBuckets[std::size(kBuckets) - 1];
}

Font::Font(SDL_Renderer* renderer, std::string file) : renderer_(renderer), file_(std::move(file)) {
    // TTF_Init and TTF_Quit count their calls, so every font holds one.
    if (TTF_Init() != 0) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "cannot start the font library: %s", TTF_GetError());
        return;
    }
    ttfInit_ = true;
    // Probe the file once so that a missing font is one clear error line.
    TTF_Font* probe = TTF_OpenFontIndex(file_.c_str(), 16, 0);
    if (!probe) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "cannot open font %s: %s", file_.c_str(), TTF_GetError());
        return;
    }
    TTF_CloseFont(probe);
    ok_ = true;
}

Font::~Font() {
    for (auto& s : sizes_) {
        s.atlas.reset();
        if (s.font) TTF_CloseFont(s.font);
    }
    if (ttfInit_) TTF_Quit();
}

GlyphAtlas* Font::AtlasFor(float pixels) {
    if (!ok_) return nullptr;
    int bucket = SizeBucket(pixels);
    for (auto& s : sizes_) {
        if (s.pixels == bucket) return s.atlas.get();
    }
    TTF_Font* f = TTF_OpenFontIndex(file_.c_str(), bucket, 0);
    if (!f) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "cannot open font %s at %d px: %s", file_.c_str(), bucket,
                     TTF_GetError());
        ok_ = false;
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    sizes_.push_back(Size{bucket, f, std::make_unique<GlyphAtlas>(renderer_, f, bucket)});
    return sizes_.back().atlas.get();
}
