#include "platform/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/PngFile.h"

#include <cstring>

namespace {
void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// An OpenGL renderer on Mesa's software rasterisers (a window server without a GPU): measured
// in a window, it takes several times the CPU of SDL's software renderer for the same frames.
bool OnMesaSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
                    std::strstr(name, "Software Rasterizer") || std::strstr(name, "swrast"));
}
}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    std::unique_ptr<Window> w(new Window());
    w->headless_ = options.headless;
    if (options.headless && !SDL_WasInit(SDL_INIT_VIDEO)) {
        // Headless never needs a display: the dummy driver keeps its framebuffer in memory.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SetError(error, std::string("cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    w->videoInit_ = true;

    int width = options.width > 0 ? options.width : 1280;
    int height = options.height > 0 ? options.height : 720;
    Uint32 flags = 0;
    if (options.headless) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        flags |= SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    w->fullscreen_ = options.fullscreen && !options.headless;
    w->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->window_) {
        SetError(error, std::string("cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    if (!options.headless && !options.iconPath.empty()) {
        if (SDL_RWops* file = SDL_RWFromFile(options.iconPath.c_str(), "rb")) {
            SDL_Surface* icon = IMG_LoadSizedSVG_RW(file, 64, 64);
            if (!icon) {
                SDL_RWseek(file, 0, RW_SEEK_SET);
                icon = IMG_Load_RW(file, 0);
            }
            SDL_RWclose(file);
            if (icon) {
                SDL_SetWindowIcon(w->window_, icon);
                SDL_FreeSurface(icon);
            }
        }
    }
    // Linear filtering: sprites are drawn scaled and rotated.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (!options.headless) {
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
        // Without a GPU the software renderer is the cheaper one, unless SDL_RENDER_DRIVER says
        // otherwise; it then shows its frames straight through the window system (SDL would
        // otherwise copy them through an OpenGL texture, on the same software rasteriser).
        if (w->renderer_ && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && OnMesaSoftware(w->renderer_)) {
            SDL_DestroyRenderer(w->renderer_);
            w->renderer_ = nullptr;
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
    }
    if (!w->renderer_) {
        // Headless, or no usable GPU: the software renderer draws the same picture.
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w->renderer_) {
        SetError(error, std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
    w->RefreshSize();
    return w;
}

Window::~Window() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::RefreshSize() {
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
        width_ = w;
        height_ = h;
    } else if (window_) {
        SDL_GetWindowSize(window_, &width_, &height_);
    }
}

bool Window::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || !window_ || event.window.windowID != SDL_GetWindowID(window_)) {
        return false;
    }
    if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED && event.window.event != SDL_WINDOWEVENT_RESIZED) {
        return false;
    }
    int oldW = width_, oldH = height_;
    RefreshSize();
    return oldW != width_ || oldH != height_;
}

void Window::SetFullscreen(bool on) {
    if (!window_ || headless_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen_ = on;
    }
    RefreshSize();
}

void Window::Resize(int width, int height) {
    if (!window_ || width <= 0 || height <= 0) return;
    SDL_SetWindowSize(window_, width, height);
    // The software renderer picks up the new framebuffer on the size event; pump it now.
    SDL_PumpEvents();
    RefreshSize();
}

void Window::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

SDL_Surface* Window::Capture() const {
    if (!renderer_ || width_ <= 0 || height_ <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

std::vector<unsigned int> Window::ReadPixels() const {
    std::vector<unsigned int> px;
    if (!renderer_ || width_ <= 0 || height_ <= 0) return px;
    px.resize(static_cast<size_t>(width_) * height_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), width_ * 4) != 0) {
        px.clear();
    }
    return px;
}

bool Window::SavePng(const std::string& path, std::string* error) const {
    SDL_Surface* s = Capture();
    if (!s) {
        SetError(error, std::string("cannot read the screen: ") + SDL_GetError());
        return false;
    }
    std::string why;
    const bool ok = PngFile::WriteRgb(path, static_cast<const std::uint8_t*>(s->pixels), s->w, s->h, s->pitch, &why);
    SDL_FreeSurface(s);
    if (!ok) SetError(error, why);
    return ok;
}
