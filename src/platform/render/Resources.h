#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Sprite.h"

// Resources by path under assets/, a path naming a file without its extension.
// Missing resources give an empty result and one error line, never a crash.
class Resources {
public:
    // Text of "<path>.json" (or "<path>.txt").
    static std::optional<std::string> LoadText(std::string_view path);
    // Sprite of "<path>.svg" or "<path>.png"; the same object for the same path.
    static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
    // The file a resource path names, trying the extensions in order; empty when none exists.
    static std::filesystem::path Locate(std::string_view path, std::initializer_list<const char*> extensions);
    static void ClearCache();
};
