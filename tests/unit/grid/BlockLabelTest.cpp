// Block numbers: legible on every colour band, one size per grid, inside the block's frame.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "core/Utilities.h"
#include "grid/BlockLabelFit.h"
#include "grid/BlockLabelLook.h"

namespace fs = std::filesystem;

namespace {

// WCAG 2 relative luminance and contrast ratio.
double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(double r, double g, double b) { return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b); }
double Contrast(double l1, double l2) { return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05); }

// The lowest contrast between the number's glyphs and its rim over any pixel of the band art
// where the number can stand (a line as wide as the fit allows, one line high, at the label's
// place: the middle of a block, a little lower on a top block).
double LowestContrastOnBand(const fs::path& file, float labelY) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    EXPECT_NE(loaded, nullptr) << file << ": " << IMG_GetError();
    if (!loaded) return 0.0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const float pxPerUnit = static_cast<float>(s->w) / 2.0f;  // the art is one 2 × 2 unit block
    const float halfW = 0.75f * pxPerUnit, halfH = 0.5f * 1.3f * 0.5f * pxPerUnit;
    const float cx = s->w / 2.0f, cy = s->h / 2.0f - labelY * pxPerUnit;
    const Color fill = BlockLabelLook::kFill, rim = BlockLabelLook::kRim;
    const double fillL = Luminance(fill.r, fill.g, fill.b);
    double lowest = 1e9;
    for (int y = static_cast<int>(cy - halfH); y <= static_cast<int>(cy + halfH); ++y) {
        for (int x = static_cast<int>(cx - halfW); x <= static_cast<int>(cx + halfW); ++x) {
            const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            const double a = rim.a;
            const double r = rim.r * a + p[0] / 255.0 * (1 - a);
            const double g = rim.g * a + p[1] / 255.0 * (1 - a);
            const double b = rim.b * a + p[2] / 255.0 * (1 - a);
            lowest = std::min(lowest, Contrast(fillL, Luminance(r, g, b)));
        }
    }
    SDL_FreeSurface(s);
    return lowest;
}

TEST(BlockLabel, EveryBandGivesTheNumberAContrastOfAtLeastFourAndAHalf) {
    const fs::path assets(IB_SOURCE_ASSETS);
    for (int band = 1; band <= 16; ++band) {
        const fs::path normal = assets / "Textures/EnemyColor" / (std::to_string(band) + ".svg");
        const fs::path top = assets / "Textures/TopEnemyColor" / (std::to_string(band) + "a.svg");
        EXPECT_GE(LowestContrastOnBand(normal, 0.0f), 4.5) << normal;
        EXPECT_GE(LowestContrastOnBand(top, -0.15f), 4.5) << top;
    }
}

TEST(BlockLabel, TheWidestTextOnTheWayDownCoversEveryRangeBelow) {
    struct Case {
        double value;
        const char* widest;
    };
    // As wide as (all digits are as wide as each other).
    for (const Case& c : {Case{7, "7"}, Case{999, "999"}, Case{1800, "9999"}, Case{10000, "99.99K"},
                          Case{72114, "99.99K"}, Case{150000, "999.99K"}, Case{1.5e6, "999.99K"},
                          Case{1.5e8, "999.99M"}, Case{9.22e18, "999.99M"}}) {
        EXPECT_FLOAT_EQ(BlockLabelFit::WidthInEms(BlockLabelFit::WidestOnTheWayDown(c.value)),
                        BlockLabelFit::WidthInEms(c.widest))
            << c.value << ": " << BlockLabelFit::WidestOnTheWayDown(c.value);
    }
}

// Every text a block can show fits the width the fit allows, and no label is drawn narrower
// than the condensed face.
TEST(BlockLabel, AFitKeepsEveryNumberOfTheGridInsideTheFrame) {
    constexpr float kBase = 0.5f, kMax = 1.5f, kFrame = 1.74f;  // the art's inner face: 174 of 200 px
    for (double start : {3.0, 250.0, 3000.0, 55000.0, 72114.0, 880000.0, 1.27e6, 7.0e6, 9.22e18}) {
        const BlockLabelFit::Fit fit = BlockLabelFit::For(BlockLabelFit::WidestOnTheWayDown(start), kBase, kMax);
        EXPECT_LE(fit.characterSize, kBase);
        EXPECT_GE(fit.widthScale, BlockLabelFit::kMinWidthScale);
        for (double v = start; v >= 1.0; v = std::floor(v * 0.61)) {
            const std::string text = Utilities::getStringFromNumber(v, false);
            const float width = BlockLabelFit::WidthInEms(text) * 1.3f * fit.characterSize * fit.widthScale;
            EXPECT_LE(width, kMax + 1e-4f) << text << " of a grid starting at " << start;
        }
        // The one text wider than its range's widest, for a few moments: still inside the frame.
        if (start >= 1e6) {
            EXPECT_LE(BlockLabelFit::WidthInEms("1000.00K") * 1.3f * fit.characterSize * fit.widthScale, kFrame);
        }
    }
}

// The width table is what the shipped font really draws, or a little more.
TEST(BlockLabel, TheWidthTableIsNoNarrowerThanTheFont) {
    ASSERT_EQ(TTF_Init(), 0);
    const fs::path font = fs::path(IB_SOURCE_ASSETS) / "Fonts/wqy-microhei.ttc";
    TTF_Font* f = TTF_OpenFont(font.string().c_str(), 100);
    ASSERT_NE(f, nullptr) << font;
    for (char c : std::string("0123456789.-KMBTqQ")) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        ASSERT_EQ(TTF_GlyphMetrics(f, static_cast<Uint16>(c), &minx, &maxx, &miny, &maxy, &advance), 0);
        EXPECT_GE(BlockLabelFit::WidthInEms(std::string(1, c)) * 100.0f, static_cast<float>(advance)) << c;
    }
    TTF_CloseFont(f);
    TTF_Quit();
}

}  // namespace
