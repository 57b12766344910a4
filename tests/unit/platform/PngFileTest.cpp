// Screenshots: what PngFile writes reads back pixel for pixel; a failed write leaves nothing.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/PngFile.h"

namespace {

// Only builds the path and creates nothing. The tick count varies the name between runs, and the
// name suffix keeps files apart within the same tick.
std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("ib_png_" + std::to_string(SDL_GetTicks64()) + "_" + name);
}

}  // namespace

// Rows with padding past their pixels (as SDL surfaces have), odd sizes and every channel value.
TEST(PngFile, ReadsBackPixelForPixel) {
    // Each row holds 37 * 3 = 111 bytes of pixels and 5 of padding, so rows start 116 bytes apart.
    const int w = 37, h = 5, pitch = w * 3 + 5;
    // The padding keeps 0xEE, so a writer that ignored the pitch would shift every row after the
    // first.
    std::vector<std::uint8_t> rgb(static_cast<size_t>(pitch) * h, 0xEE);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 3; ++x) rgb[y * pitch + x] = static_cast<std::uint8_t>((x * 7 + y * 31) & 0xFF);
    const auto path = TempFile("round.png");
    std::string error;
    ASSERT_TRUE(PngFile::WriteRgb(path.string(), rgb.data(), w, h, pitch, &error)) << error;

    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader picks the surface format from the file; converting to RGB24 gives three bytes per
    // pixel in the order of the source buffer.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, w);
    ASSERT_EQ(s->h, h);
    int differing = 0;
    // Each side is indexed with its own pitch, since SDL may pad rows differently.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 3; ++x)
            differing += static_cast<const std::uint8_t*>(s->pixels)[y * s->pitch + x] != rgb[y * pitch + x];
    SDL_FreeSurface(s);
    EXPECT_EQ(differing, 0);
    std::filesystem::remove(path);
}

TEST(PngFile, FailuresSayWhyAndLeaveNoFile) {
    std::vector<std::uint8_t> rgb(12, 0);
    std::string error;
    const auto missing = TempFile("no_such_dir") / "shot.png";
    // The buffer fits a 2 x 2 picture exactly (2 rows of 6 bytes), so only the absent parent
    // directory can cause the failure.
    EXPECT_FALSE(PngFile::WriteRgb(missing.string(), rgb.data(), 2, 2, 6, &error));
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(missing));

    const auto empty = TempFile("empty.png");
    // The string still holds the previous message here, so the exact match below also shows that
    // it is replaced.
    EXPECT_FALSE(PngFile::WriteRgb(empty.string(), rgb.data(), 0, 2, 6, &error));
    EXPECT_EQ(error, "empty picture");
    EXPECT_FALSE(std::filesystem::exists(empty));
}
