#pragma once

#include <SDL.h>

#include <glm/glm.hpp>

class Renderer2D;
class TextureCache;
class Font;
class FrameCensus;

// What a renderer needs to draw one frame: the draw list, the caches and the
// camera's mapping from world units to screen pixels (SDL's, y down).
struct RenderContext {
    Renderer2D* draw = nullptr;
    TextureCache* textures = nullptr;
    Font* font = nullptr;
    SDL_Texture* softDot = nullptr;  // round soft particle, white
    SDL_Texture* fogTexture = nullptr;
    glm::vec2 camera{0.0f};
    float ppu = 1.0f;  // pixels per world unit
    int width = 0, height = 0;
    glm::vec2 viewMin{0.0f}, viewMax{0.0f};
    double time = 0.0;
    FrameCensus* census = nullptr;  // set only while a census is taken

    SDL_FPoint ToScreen(const glm::vec2& w) const {
        return SDL_FPoint{(w.x - camera.x) * ppu + width * 0.5f, height * 0.5f - (w.y - camera.y) * ppu};
    }
};
