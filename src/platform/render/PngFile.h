#pragma once

#include <cstdint>
#include <string>

// Writes screenshots. Tuned for speed over size: fastest deflate level and the Sub filter only,
// which at 1280 x 720 writes in about a fifth of the default settings' time (files about a
// third bigger). Any PNG reader opens them.
class PngFile {
public:
    // Rows of 8-bit RGB, `pitch` bytes apart. On failure: false, the reason in *error, and no
    // partial file left behind.
    static bool WriteRgb(const std::string& path, const std::uint8_t* rgb, int width, int height, int pitch,
                         std::string* error);
};
