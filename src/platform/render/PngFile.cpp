#include "platform/render/PngFile.h"

#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <SDL_image.h>
#else
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#endif

namespace {

#ifdef __EMSCRIPTEN__
// The browser build has no libpng: SDL_image's own writer, with its default settings.
bool WritePng(const std::string& path, const std::uint8_t* rgb, int width, int height, int pitch, std::string* why) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgb), width, height, 24, pitch,
                                                        SDL_PIXELFORMAT_RGB24);
    const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) *why = SDL_GetError();
    if (s) SDL_FreeSurface(s);
    return ok;
}
#else

struct WriteState {
    char message[256] = "";
};

void OnError(png_structp png, png_const_charp text) {
    auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", text);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// No C++ object with a destructor lives in this frame: libpng leaves it by longjmp on error.
bool Encode(std::FILE* file, const std::uint8_t* rgb, int width, int height, int pitch, WriteState& state) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, rgb + static_cast<std::ptrdiff_t>(y) * pitch);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool WritePng(const std::string& path, const std::uint8_t* rgb, int width, int height, int pitch, std::string* why) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    WriteState state;
    bool ok = Encode(file, rgb, width, height, pitch, state);
    ok = (std::fclose(file) == 0) && ok;
    *why = state.message;
    return ok;
}
#endif

}  // namespace

bool PngFile::WriteRgb(const std::string& path, const std::uint8_t* rgb, int width, int height, int pitch,
                       std::string* error) {
    if (!rgb || width <= 0 || height <= 0 || pitch < width * 3) {
        if (error) *error = "empty picture";
        return false;
    }
    std::string why;
    if (WritePng(path, rgb, width, height, pitch, &why)) return true;
    std::remove(path.c_str());
    if (error) *error = "cannot write " + path + (why.empty() ? "" : ": " + why);
    return false;
}
