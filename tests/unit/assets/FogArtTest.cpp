// The fog wall crosses the whole view at every landscape change: whatever it draws must fade out
// inside its own picture, or its ends show as a straight line cut through the haze.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

TEST(FogArt, EveryPuffLiesInsideThePictureAcrossItsWidth) {
    const fs::path file = fs::path(IB_SOURCE_ASSETS) / "Textures/Effects/fog.svg";
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();

    std::smatch size;
    ASSERT_TRUE(std::regex_search(svg, size, std::regex(R"re(<svg[^>]* width="([0-9.]+)")re")));
    const double width = std::stod(size[1]);
    const std::regex circle(R"re(<circle cx="([-0-9.]+)" cy="[-0-9.]+" r="([0-9.]+)")re");
    int circles = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), circle); it != std::sregex_iterator(); ++it) {
        const double cx = std::stod((*it)[1]);
        const double r = std::stod((*it)[2]);
        ++circles;
        EXPECT_GE(cx - r, 0.0) << "a puff cut by the left edge at cx " << cx << ", r " << r;
        EXPECT_LE(cx + r, width) << "a puff cut by the right edge at cx " << cx << ", r " << r;
    }
    EXPECT_GT(circles, 50);
}
