#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture of the screen: 24-bit RGB rows, top row first.
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// Screen read-back, PNG encoding and writing, for game code and the command
// line. Headless the scene is drawn with the software renderer on demand.
class Screenshot {
public:
    // The screen as the current frame shows it (drawn now); false without a screen.
    static bool ReadScreen(ScreenImage& out);
    // Encodes the picture as PNG and writes it to `path`, replacing a file there.
    static bool WritePng(const ScreenImage& image, const std::string& path, std::string* error = nullptr);
    // Both in one: draws the scene as it is now and writes it.
    static bool Save(const std::string& path, std::string* error = nullptr);
    // Writes the screen once the current frame has been drawn (at its render step).
    static void Request(const std::string& path);
};
