#pragma once
#include <filesystem>
#include <functional>

// Where the app reads its assets and keeps its data.
class AppPaths {
public:
    // assets/: --assets DIR if given, else next to the executable, else the install prefix,
    // else the source tree.
    static const std::filesystem::path& AssetsDir();
    static void SetAssetsDir(const std::filesystem::path& dir);
    static std::filesystem::path FindAssetsDir();

    // The app's private data folder (the preferences file, screenshots, analytics):
    // SDL_GetPrefPath's unless --data-dir (or a test) set one. Created when missing.
    static const std::filesystem::path& DataDir();
    static void SetDataDir(const std::filesystem::path& dir);
    // Called with the new folder whenever SetDataDir changes it (the preferences store
    // re-points its file).
    static void OnDataDirChanged(std::function<void(const std::filesystem::path&)> listener);

    // Forget overrides (tests).
    static void Reset();
};
