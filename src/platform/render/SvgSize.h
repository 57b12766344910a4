#pragma once
#include <string_view>

#include <glm/vec2.hpp>

// Reads the natural pixel size of an SVG document from its root tag (width/height, else the
// viewBox), so nothing has to be rasterised just to learn how big a picture is. Rasterising a
// large layer at full size costs hundreds of milliseconds; this costs a string scan.
// Returns false when the root tag carries no usable size.
bool ReadSvgSize(std::string_view document, glm::ivec2& size);
