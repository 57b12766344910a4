#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/SvgSize.h"

TEST(SvgSize, ReadsTheRootTag) {
    struct Case {
        const char* doc;
        bool ok;
        int w, h;
    };
    // Fractions go up to the next whole pixel (37.44 gives 38). An unusable width hands both sides
    // to the viewBox: 50% by 10 gives 64 x 32, not 64 x 10.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="120" viewBox="0 0 200 120">)", true, 200, 120},
        {R"(<?xml version="1.0"?><svg width='37.44' height='8px'><rect/></svg>)", true, 38, 8},
        {R"(<svg viewBox="0 0 3200 2400"></svg>)", true, 3200, 2400},
        {R"(<svg stroke-width="3" width="50%" height="10" viewBox="0,0,64,32">)", true, 64, 32},
        {R"(<svg width="10" height="10">)", true, 10, 10},
        {R"(<svg>)", false, 0, 0},
        {R"(<svg width="-3" height="4">)", false, 0, 0},
        {R"(<svg viewBox="0 0 nan 4">)", false, 0, 0},
        {R"(<svg width="10" height=)", false, 0, 0},
        {"not an svg at all", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        glm::ivec2 size{0, 0};
        EXPECT_EQ(ReadSvgSize(c.doc, size), c.ok) << c.doc;
        if (c.ok) {
            EXPECT_EQ(size.x, c.w) << c.doc;
            EXPECT_EQ(size.y, c.h) << c.doc;
        }
    }
}

TEST(SvgSize, SizesEveryShippedSprite) {
    // Every sprite the game ships must be sized without rasterising it.
    namespace fs = std::filesystem;
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(IB_SOURCE_ASSETS) / "Textures")) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        glm::ivec2 size;
        EXPECT_TRUE(ReadSvgSize(text, size)) << entry.path();
        ++checked;
    }
    // Without this an empty folder would pass with nothing checked.
    EXPECT_GT(checked, 0);
}
