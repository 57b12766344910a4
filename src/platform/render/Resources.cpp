#include "platform/render/Resources.h"

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include <SDL_image.h>

#include "platform/store/AppPaths.h"
#include "platform/frame/Log.h"
#include "platform/render/SvgSize.h"

namespace fs = std::filesystem;

namespace {
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& SpriteCache() {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cache;
    return cache;
}

std::uint32_t ReadBigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// A PNG's size sits in its header; no need to decode the picture.
bool PngSize(const fs::path& file, glm::ivec2& size) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return false;
    size = {int(ReadBigEndian32(h + 16)), int(ReadBigEndian32(h + 20))};
    return true;
}

bool DecodedSize(const fs::path& file, glm::ivec2& size) {
    if (file.extension() == ".svg") {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (ReadSvgSize(text.str(), size)) return true;
    }
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) return false;
    size = {s->w, s->h};
    SDL_FreeSurface(s);
    return true;
}
}  // namespace

fs::path Resources::Locate(std::string_view path, std::initializer_list<const char*> extensions) {
    const fs::path base = AppPaths::AssetsDir() / fs::path(std::string(path));
    std::error_code ec;
    for (const char* ext : extensions) {
        fs::path candidate = base;
        candidate += ext;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    fs::path file = Locate(path, {".json", ".txt"});
    if (file.empty()) {
        Log::Error("Resource not found: " + std::string(path));
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        Log::Error("Resource not readable: " + std::string(path));
        return std::nullopt;
    }
    return text.str();
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
    auto& cache = SpriteCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    fs::path file = Locate(path, {".svg", ".png"});
    if (file.empty()) {
        Log::Error("Sprite not found: " + std::string(path));
        return nullptr;
    }
    glm::ivec2 size{0, 0};
    bool ok = file.extension() == ".png" ? PngSize(file, size) : DecodedSize(file, size);
    if (!ok || size.x <= 0 || size.y <= 0) {
        Log::Error("Sprite not readable: " + std::string(path));
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->path = std::string(path);
    sprite->file = file;
    sprite->size = size;
    cache.emplace(std::string(path), sprite);
    return sprite;
}

void Resources::ClearCache() { SpriteCache().clear(); }
