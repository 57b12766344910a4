// SVG art prepared ahead on the worker threads is the same texture a draw would have made,
// made once; preparing what is cached or pending does nothing more.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/AppPaths.h"
#include "platform/render/TextureCache.h"

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    TextureCacheTest() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    }
    ~TextureCacheTest() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    static std::string Art(const char* name) {
        return (AppPaths::FindAssetsDir() / "Demo" / (std::string(name) + ".svg")).string();
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(TextureCacheTest, PreparedArtIsTheTextureADrawWouldMake) {
    ASSERT_NE(renderer_, nullptr);
    TextureCache prepared(renderer_), direct(renderer_);
    const std::string crate = Art("crate"), ball = Art("ball");
    prepared.Prepare(crate, 80.0f, 80.0f);
    prepared.Prepare(crate, 85.0f, 85.0f);  // the same size step: nothing more
    prepared.Prepare(ball, 300.0f, 300.0f);
    const CachedTexture a = prepared.Get(crate, 80.0f, 80.0f);
    const CachedTexture b = direct.Get(crate, 80.0f, 80.0f);
    ASSERT_NE(a.texture, nullptr);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(prepared.Get(crate, 85.0f, 85.0f).texture, a.texture);
    EXPECT_NE(prepared.Get(ball, 300.0f, 300.0f).texture, nullptr);
    EXPECT_EQ(prepared.TexturesCreated(), 2);
    prepared.Prepare(crate, 80.0f, 80.0f);  // cached: nothing
    EXPECT_EQ(prepared.Get(crate, 80.0f, 80.0f).texture, a.texture);
    EXPECT_EQ(prepared.TexturesCreated(), 2);
}

TEST_F(TextureCacheTest, FinishedArtBecomesATextureOneAFrameBeforeItIsDrawn) {
    ASSERT_NE(renderer_, nullptr);
    TextureCache cache(renderer_);
    cache.Prepare(Art("crate"), 80.0f, 80.0f);
    cache.Prepare(Art("ball"), 80.0f, 80.0f);
    // As frames go by the finished rasters are made into textures, at most one each time.
    for (int frame = 0; frame < 2000 && cache.TexturesCreated() < 2; ++frame) {
        const int before = cache.TexturesCreated();
        cache.FinishPrepared(1);
        ASSERT_LE(cache.TexturesCreated() - before, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(cache.TexturesCreated(), 2);
    EXPECT_NE(cache.Get(Art("crate"), 80.0f, 80.0f).texture, nullptr);
    EXPECT_NE(cache.Get(Art("ball"), 80.0f, 80.0f).texture, nullptr);
    EXPECT_EQ(cache.TexturesCreated(), 2) << "the draws made nothing more";
}

TEST_F(TextureCacheTest, ClearingWithArtStillBeingPreparedIsSafe) {
    ASSERT_NE(renderer_, nullptr);
    TextureCache cache(renderer_);
    for (int size = 16; size < 2048; size = size * 3 / 2) cache.Prepare(Art("ball"), float(size), float(size));
    cache.Prepare(Art("missing"), 50.0f, 50.0f);  // fails to load: logged once, never queued
    cache.Clear();
    EXPECT_NE(cache.Get(Art("ball"), 64.0f, 64.0f).texture, nullptr) << "usable again after a clear";
}

// A file that has gone (a landscape left behind) frees its textures, telling the renderer of each
// one; rasters still on their way for it are dropped, not made; asked for again, it comes back.
TEST_F(TextureCacheTest, AReleasedFileGivesItsTexturesBackAndCanBeMadeAgain) {
    ASSERT_NE(renderer_, nullptr);
    std::vector<SDL_Texture*> forgotten;
    TextureCache cache(renderer_, [&](SDL_Texture* t) { forgotten.push_back(t); });
    const std::string crate = Art("crate"), ball = Art("ball");
    const CachedTexture small = cache.Get(crate, 80.0f, 80.0f);
    const CachedTexture big = cache.Get(crate, 300.0f, 300.0f);
    const CachedTexture other = cache.Get(ball, 80.0f, 80.0f);
    ASSERT_TRUE(small.texture && big.texture && other.texture);
    const std::size_t ballBytes = static_cast<std::size_t>(other.width) * other.height * 4;
    EXPECT_EQ(cache.HeldBytes(), ballBytes + static_cast<std::size_t>(small.width) * small.height * 4 +
                                     static_cast<std::size_t>(big.width) * big.height * 4);

    cache.Release(crate);
    EXPECT_EQ(forgotten.size(), 2u);
    EXPECT_NE(std::find(forgotten.begin(), forgotten.end(), small.texture), forgotten.end());
    EXPECT_NE(std::find(forgotten.begin(), forgotten.end(), big.texture), forgotten.end());
    EXPECT_FALSE(cache.Holds(crate));
    EXPECT_TRUE(cache.Holds(ball));
    EXPECT_EQ(cache.HeldBytes(), ballBytes);
    EXPECT_NE(cache.Get(crate, 80.0f, 80.0f).texture, nullptr) << "made again when drawn again";
    EXPECT_TRUE(cache.Holds(crate));

    // Rasters queued, on a worker and finished when the file goes: none becomes a texture.
    for (int size = 16; size < 2048; size = size * 3 / 2) cache.Prepare(ball, float(size), float(size), size > 500);
    cache.Release(ball);
    const int made = cache.TexturesCreated();
    for (int frame = 0; frame < 60; ++frame) {
        cache.FinishPrepared(4);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(cache.TexturesCreated(), made);
    EXPECT_FALSE(cache.Holds(ball));
    EXPECT_TRUE(cache.IsPrepared(crate, 80.0f, 80.0f));
    EXPECT_FALSE(cache.IsPrepared(ball, 80.0f, 80.0f));

    cache.Release(Art("missing"));  // never loaded: nothing to do
    cache.Release(ball);            // twice: nothing more
    EXPECT_EQ(cache.TexturesCreated(), made);
}

}  // namespace
