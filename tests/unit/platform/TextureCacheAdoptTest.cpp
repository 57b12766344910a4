// Art rasterised ahead (ArtPreparer) must land on the size step the first draw asks for, or the
// draw rasterises it again on the main thread.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <sstream>

#include "platform/SvgSize.h"
#include "platform/TextureCache.h"

TEST(TextureCache, AdoptedArtIsWhatTheDrawAtThatSizeUses) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        TextureCache cache(renderer);
        const std::string file = std::string(IB_SOURCE_ASSETS) + "/Textures/Background/DongBang/river.svg";
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string bytes = text.str();
        glm::ivec2 natural;
        ASSERT_TRUE(ReadSvgSize(bytes, natural));
        // Drawn 1280 x 120 pixels (the river at 40 px a unit).
        int step = 0, w = 0, h = 0;
        TextureCache::RasterSize(natural.x, natural.y, 1280.0f, 120.0f, &step, &w, &h);
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
        ASSERT_NE(surface, nullptr);
        cache.Adopt(file, step, surface);
        EXPECT_EQ(cache.TexturesCreated(), 1);
        const CachedTexture drawn = cache.Get(file, 1280.0f, 120.0f);
        EXPECT_NE(drawn.texture, nullptr);
        EXPECT_EQ(drawn.width, w);
        EXPECT_EQ(cache.TexturesCreated(), 1) << "no second raster at the prepared size";
        cache.Get(file, 2600.0f, 240.0f);
        EXPECT_EQ(cache.TexturesCreated(), 2) << "another size still gets its own";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
