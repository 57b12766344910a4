#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

// A picture resource: where it is and its natural size. The renderer keeps its texture in
// rendererData (created on first draw, shared by every user of the sprite).
struct Sprite {
    std::string path;              // resource path, e.g. "Textures/EnemyColor/3"
    std::filesystem::path file;    // the file found under assets/
    glm::ivec2 size{0, 0};         // natural size in pixels
    float pixelsPerUnit = 100.0f;  // world size = size / pixelsPerUnit
    mutable std::shared_ptr<void> rendererData;

    glm::vec2 worldSize() const { return glm::vec2(size) / pixelsPerUnit; }
};
