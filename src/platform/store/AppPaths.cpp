#include "platform/store/AppPaths.h"

#include <system_error>
#include <vector>

#include <SDL.h>

#include "platform/frame/Log.h"

namespace fs = std::filesystem;

namespace {
struct State {
    fs::path assets;
    fs::path data;
    std::vector<std::function<void(const fs::path&)>> listeners;
};
State& S() {
    static State s;
    return s;
}

bool IsAssetsDir(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}
}  // namespace

fs::path AppPaths::FindAssetsDir() {
    if (char* base = SDL_GetBasePath()) {
        const fs::path folder(base);
        SDL_free(base);
        if (IsAssetsDir(folder / "assets")) return folder / "assets";
        // Installed: <prefix>/bin/idlebarrage and <prefix>/share/idlebarrage/assets, wherever the
        // prefix was moved to.
        const fs::path installed = folder.parent_path().parent_path() / "share/idlebarrage/assets";
        if (folder.parent_path().filename() == "bin" && IsAssetsDir(installed)) return installed;
    }
#ifdef IB_INSTALL_ASSETS
    if (IsAssetsDir(IB_INSTALL_ASSETS)) return IB_INSTALL_ASSETS;
#endif
#ifdef IB_SOURCE_ASSETS
    if (IsAssetsDir(IB_SOURCE_ASSETS)) return IB_SOURCE_ASSETS;
#endif
    return "assets";
}

const fs::path& AppPaths::AssetsDir() {
    State& s = S();
    if (s.assets.empty()) s.assets = FindAssetsDir();
    return s.assets;
}

void AppPaths::SetAssetsDir(const fs::path& dir) { S().assets = dir; }

const fs::path& AppPaths::DataDir() {
    State& s = S();
    if (s.data.empty()) {
        if (char* pref = SDL_GetPrefPath("IdleBarrage", "IdleBarrage")) {
            s.data = pref;
            SDL_free(pref);
        } else {
            Log::Error("No data folder available; using the current folder");
            s.data = ".";
        }
    }
    return s.data;
}

void AppPaths::SetDataDir(const fs::path& dir) {
    State& s = S();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Error("Cannot create the data folder " + dir.string() + ": " + ec.message());
    if (s.data == dir) return;
    s.data = dir;
    for (auto& l : s.listeners) l(dir);
}

void AppPaths::OnDataDirChanged(std::function<void(const fs::path&)> listener) {
    S().listeners.push_back(std::move(listener));
}

void AppPaths::Reset() {
    State& s = S();
    s.assets.clear();
    s.data.clear();
}
