#include "platform/render/Screenshot.h"

#include <SDL.h>

#include "platform/render/PngFile.h"
#include "platform/render/RendererModule.h"

bool Screenshot::ReadScreen(ScreenImage& out) {
    RendererModule* m = RendererModule::Current();
    if (!m) return false;
    int w = 0, h = 0;
    std::vector<uint32_t> px = m->ReadPixels(&w, &h);
    if (px.empty()) return false;
    out.width = w;
    out.height = h;
    out.rgb.resize(static_cast<size_t>(w) * h * 3);
    for (size_t i = 0; i < px.size(); ++i) {
        out.rgb[i * 3 + 0] = static_cast<uint8_t>(px[i] >> 16);
        out.rgb[i * 3 + 1] = static_cast<uint8_t>(px[i] >> 8);
        out.rgb[i * 3 + 2] = static_cast<uint8_t>(px[i]);
    }
    return true;
}

bool Screenshot::WritePng(const ScreenImage& image, const std::string& path, std::string* error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() < static_cast<size_t>(image.width) * image.height * 3) {
        if (error) *error = "empty picture";
        return false;
    }
    return PngFile::WriteRgb(path, image.rgb.data(), image.width, image.height, image.width * 3, error);
}

bool Screenshot::Save(const std::string& path, std::string* error) {
    RendererModule* m = RendererModule::Current();
    if (!m) {
        if (error) *error = "no engine";
        return false;
    }
    return m->SaveScreenshot(path, error);
}

void Screenshot::Request(const std::string& path) {
    if (RendererModule* m = RendererModule::Current()) m->RequestScreenshot(path);
}
