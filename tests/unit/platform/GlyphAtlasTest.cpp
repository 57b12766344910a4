// Glyph pages: as tall as what they hold needs, every glyph inside its page, the quads' texture
// coordinates read against the page's own size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/GlyphAtlas.h"

namespace {

class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        ASSERT_NE(renderer_, nullptr);
        font_ = std::make_unique<Font>(renderer_,
                                       (std::filesystem::path(IB_SOURCE_ASSETS) / "Fonts/wqy-microhei.ttc").string());
    }
    void TearDown() override {
        font_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    // Every quad lies inside its page, and its page's size is the texture's own.
    static void ExpectInsideTheirPages(const GlyphAtlas& atlas, const std::vector<GlyphQuad>& quads) {
        for (const GlyphQuad& q : quads) {
            int w = 0, h = 0;
            SDL_QueryTexture(q.texture, nullptr, nullptr, &w, &h);
            EXPECT_EQ(q.pageW, static_cast<float>(w));
            EXPECT_EQ(q.pageH, static_cast<float>(h));
            EXPECT_EQ(w, atlas.PageSize());
            EXPECT_LE(q.srcX + q.srcW, q.pageW);
            EXPECT_LE(q.srcY + q.srcH, q.pageH);
        }
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Font> font_;
};

// A big size showing a few digits holds a strip a quarter of a square page; as glyphs come,
// the next pages are half and then wholly square.
TEST_F(GlyphAtlasTest, PagesAreAsTallAsTheirGlyphsNeed) {
    GlyphAtlas* atlas = font_->AtlasFor(80.0f);
    ASSERT_NE(atlas, nullptr);
    const int side = atlas->PageSize();
    std::vector<GlyphQuad> quads;
    float w = 0, h = 0;
    atlas->Layout("0123456789", TextAlign::Left, 1.0f, quads, &w, &h);
    ASSERT_EQ(quads.size(), 10u);
    EXPECT_EQ(atlas->Pages(), 1);
    EXPECT_EQ(atlas->PageHeight(0), side / 4);
    ExpectInsideTheirPages(*atlas, quads);

    // Many glyphs: pages a quarter, a half, then the whole side tall.
    std::string many;
    for (char c = 'A'; c <= 'Z'; ++c) many += c;
    for (char c = 'a'; c <= 'z'; ++c) many += c;
    many += "\xe4\xb8\x80\xe4\xba\x8c\xe4\xb8\x89\xe5\x9b\x9b\xe4\xba\x94\xe5\x85\xad\xe4\xb8\x83\xe5\x85\xab";
    quads.clear();
    atlas->Layout(many, TextAlign::Left, 1.0f, quads, &w, &h);
    ASSERT_GE(atlas->Pages(), 3);
    std::size_t bytes = 0;
    for (int i = 0; i < atlas->Pages(); ++i) {
        EXPECT_EQ(atlas->PageHeight(i), i == 0 ? side / 4 : i == 1 ? side / 2 : side) << "page " << i;
        bytes += static_cast<std::size_t>(side) * atlas->PageHeight(i) * 4;
    }
    EXPECT_EQ(atlas->PageBytes(), bytes);
    ExpectInsideTheirPages(*atlas, quads);

    // A small size with one label: one strip.
    GlyphAtlas* small = font_->AtlasFor(16.0f);
    ASSERT_NE(small, nullptr);
    quads.clear();
    small->Layout("Level 12", TextAlign::Left, 1.0f, quads, &w, &h);
    EXPECT_EQ(small->Pages(), 1);
    EXPECT_EQ(small->PageBytes(), static_cast<std::size_t>(small->PageSize()) * small->PageSize() / 4 * 4);
    ExpectInsideTheirPages(*small, quads);
}

}  // namespace
