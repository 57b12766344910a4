#pragma once

#include <cstddef>

#include <glm/glm.hpp>

#include "platform/frame/Color.h"
#include "platform/render/DrawOrder.h"

struct RenderContext;

// Draws a polyline of world points as a strip of quads whose width and colour
// are given per point (lines and trails).
class StripMesh {
public:
    static void Draw(RenderContext& ctx, const glm::vec2* points, const float* widths, const Color* colors,
                     std::size_t count, const DrawOrder& order);
};
