// The yardstick for the game's start-up: a bare SDL program that opens a window of the same
// size with a renderer, draws one cleared frame, presents it, writes it as PNG (as the game's
// --screenshot run does) and quits.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [WxH]\n", argv[0]);
        return 2;
    }
    int w = 1280, h = 720;
    if (argc > 2) std::sscanf(argv[2], "%dx%d", &w, &h);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 140, 199, 242, 255);
    SDL_RenderClear(renderer);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch);
    SDL_RenderPresent(renderer);
    const int rc = IMG_SavePNG(shot, argv[1]);
    SDL_FreeSurface(shot);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return rc == 0 ? 0 : 1;
}
