#pragma once

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

// How the screen is opened. Headless opens a hidden window on SDL's dummy video
// driver and draws into its memory framebuffer with the software renderer, so
// the same drawing code runs in tests and for screenshots without a display.
struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool headless = false;
    bool resizable = true;
    std::string title = "Idle Barrage";
    // The window's icon (an SVG or PNG file); none when empty or unreadable.
    std::string iconPath;
};

// The one screen of the game: an SDL window with its renderer.
class Window {
public:
    // Opens the screen; on failure returns null and says why in `error`.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Window* Handle() const { return window_; }
    bool Headless() const { return headless_; }

    // Size of the drawing area in pixels (the renderer's output size).
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Keeps the size current on resize events; returns true when the size changed.
    bool HandleEvent(const SDL_Event& event);
    void SetFullscreen(bool on);
    bool Fullscreen() const { return fullscreen_; }
    // A new window size in pixels (the drawing size follows).
    void Resize(int width, int height);

    void Present();

    // Copies what has been drawn (call before Present in a window) into a new
    // 24-bit RGB surface; null on failure. The caller frees it.
    SDL_Surface* Capture() const;
    // Reads the drawn pixels as 0xAARRGGBB; empty on failure.
    std::vector<unsigned int> ReadPixels() const;
    // Writes what has been drawn as a PNG file, replacing an existing one.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

private:
    Window() = default;
    void RefreshSize();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool headless_ = false;
    bool fullscreen_ = false;
    bool videoInit_ = false;
    int width_ = 0;
    int height_ = 0;
};
