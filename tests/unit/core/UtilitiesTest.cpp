#include "core/Utilities.h"
#include "platform/store/AppPaths.h"
#include "support/LogCapture.h"
#include "platform/render/Resources.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(UtilitiesTest, AmountsAreShortenedWithSuffixes) {
    struct Case {
        double number;
        bool nonFormat;
        const char* text;
    };
    // Suffixes begin at 10000, so 9999 is still written out. The unit is picked before rounding:
    // 999999 / 1000 is 999.999, which shows as 1000.00K and does not move up to M. Negative
    // amounts are not shortened, and -0.004 loses its sign when it rounds to 0. With nonFormat
    // set, small values keep two decimals, so 12.5 gives 12.50, but 5000 stays 5000.
    const Case cases[] = {
        {999, false, "999"},         {12.5, false, "12.5"},
        {1000, false, "1000"},       {1234.5, false, "1234.5"},
        {9999, false, "9999"},       {10000, false, "10.00K"},
        {123456, false, "123.46K"},  {11125, false, "11.13K"},  // an exact half rounds away from zero
        {999999, false, "1000.00K"}, {1e6, false, "1.00M"},
        {1.5e6, false, "1.50M"},     {2e9, false, "2.00B"},
        {1e12, false, "1.00T"},      {4.56789e15, false, "4.57q"},
        {1e18, false, "1.00Q"},      {static_cast<double>(std::numeric_limits<int64_t>::max()), false, "9.22Q"},
        {-5000, false, "-5000"},     {-1e20, false, "-100000000000000000000"},
        {0.333, false, "0.33"},      {0, false, "0"},
        {0.125, false, "0.13"},      {-0.125, false, "-0.13"},
        {0.1, false, "0.1"},         {-0.004, false, "0"},
        {999.999, false, "1000"},    {12.5, true, "12.50"},
        {0, true, "0.00"},           {-3, true, "-3.00"},
        {5000, true, "5000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utilities::getStringFromNumber(c.number, c.nonFormat), c.text) << c.number << " " << c.nonFormat;
    }
}

// Minutes start above 60 seconds, not at it: 60 stays in seconds, while 90 / 60 gives 1.50. The
// value 0.125 is exact in binary, so it is a true half and must round up to 0.13.
TEST(UtilitiesTest, TimesAreShownInMinutesOrSeconds) {
    EXPECT_EQ(Utilities::getStringTimeFromSeconds(30), "30.00 SECONDS");
    EXPECT_EQ(Utilities::getStringTimeFromSeconds(60), "60.00 SECONDS");
    EXPECT_EQ(Utilities::getStringTimeFromSeconds(90), "1.50 MINS");
    EXPECT_EQ(Utilities::getStringTimeFromSeconds(0.125f), "0.13 SECONDS");
}

// Fractions are cut off, not rounded: 75.9 counts as 75, which is 01:15. Minutes do not roll over
// into hours, so 3725 is 62 minutes and 5 seconds. Huge values stop at the largest 32-bit int:
// 35791394 * 60 + 7 = 2147483647.
TEST(UtilitiesTest, FormattedTimeIsWholeMinutesAndSeconds) {
    // clang-format off
    const std::pair<double, const char*> cases[] = {
        {5, "00:05"}, {75.9, "01:15"}, {599, "09:59"}, {600, "10:00"}, {3725, "62:05"}, {-0.5, "00:00"},
        {9.99, "00:09"}, {0, "00:00"}, {60, "01:00"}, {119.999, "01:59"},
        {std::nan(""), "00:00"},  // never produced; clamped rather than undefined
        {1e12, "35791394:07"},
    };
    // clang-format on
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(Utilities::GetFormattedTime(seconds), text) << seconds;
    }
}

// The prefix may be #, 0x or absent, and the digits may be in either case. With six digits the
// colour is opaque; with eight the last two give alpha, so 80 is 128 / 255.
TEST(UtilitiesTest, ColoursFromHexText) {
    EXPECT_EQ(Utilities::hexToColor("#FFFF00"), Color(1, 1, 0, 1));
    EXPECT_EQ(Utilities::hexToColor("#FFFFFF"), Color(1, 1, 1, 1));
    EXPECT_EQ(Utilities::hexToColor("15b2ff"), Color(0x15 / 255.0f, 0xb2 / 255.0f, 1, 1));
    EXPECT_EQ(Utilities::hexToColor("0x15b2ff"), Utilities::hexToColor("#15b2ff"));
    EXPECT_EQ(Utilities::hexToColor("#15B2FF"), Utilities::hexToColor("#15b2ff"));
    EXPECT_EQ(Utilities::hexToColor("#00000080"), Color(0, 0, 0, 128 / 255.0f));
    EXPECT_EQ(Utilities::hexToColor("#0000008"), Color(0, 0, 0, 1));  // alpha needs all 8 digits
}

TEST(UtilitiesTest, MalformedColourTextIsWhiteWithAnErrorLine) {
    // The texts fail in different ways: no digits at all, too few, or six characters of which one
    // is not a hex digit. "12 456" has the right length, so a blank has to be refused, not
    // skipped.
    for (const char* text : {"", "#", "#12345", "#GG0000", "0x", "12 456", "#12345Z"}) {
        // A new capture for each text keeps an earlier error line from satisfying the check.
        LogCapture log;
        EXPECT_EQ(Utilities::hexToColor(text), Color::White()) << text;
        EXPECT_TRUE(log.Contains(std::string("Invalid colour text: ") + text)) << text;
    }
    LogCapture log;
    // The first six digits are good, but a bad alpha spoils the whole text: the result is white,
    // not an opaque 112233.
    EXPECT_EQ(Utilities::hexToColor("#112233zz"), Color::White());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(UtilitiesTest, LevelColoursCycle) {
    // Fatal, because front and back need a list that is not empty, and the cycle checks below
    // assume a length of 11.
    ASSERT_EQ(Utilities::levelColors.size(), 11u);
    EXPECT_EQ(Utilities::levelColors.front(), "#15b2ff");
    EXPECT_EQ(Utilities::levelColors.back(), "#fd9139");
    EXPECT_EQ(Utilities::getLevelColor(0), Utilities::hexToColor("#15b2ff"));
    EXPECT_EQ(Utilities::getLevelColor(11), Utilities::getLevelColor(0));
    EXPECT_EQ(Utilities::getLevelColor(12), Utilities::hexToColor("#8a78f0"));
    // Negative levels count from the end, so -1 is the last of the eleven colours. A bare % in C++
    // would give -1 here, which is no valid index.
    EXPECT_EQ(Utilities::getLevelColor(-1), Utilities::hexToColor("#fd9139"));
}

// Gives each test an asset folder with a single map file in it, so any other path is certain to be
// missing.
class UtilitiesResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "utilities-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::create_directories(dir / "MapData" / "Default");
        std::ofstream(dir / "MapData" / "Default" / "normal_1.json") << "{\"map\":[[1,0]]}";
        AppPaths::SetAssetsDir(dir);
        // Cleared after the folder changes, so that a result cached from another asset folder
        // cannot answer for this one.
        Resources::ClearCache();
    }
    void TearDown() override {
        // Entries loaded from the temporary folder must not outlive it.
        Resources::ClearCache();
        AppPaths::Reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(UtilitiesResourceTest, TextResourcesAreLoadedByPathWithOrWithoutExtension) {
    LogCapture log;
    EXPECT_EQ(Utilities::LoadResourceTextfile("MapData/Default/normal_1.json"), "{\"map\":[[1,0]]}");
    // Loading also logs the method's name and the text that was read.
    EXPECT_TRUE(log.Contains("Utilities.LoadResourceTextfile()"));
    EXPECT_TRUE(log.Contains("{\"map\":[[1,0]]}"));
    EXPECT_EQ(Utilities::LoadResourceTextfile("MapData/Default/normal_1"), "{\"map\":[[1,0]]}");
}

TEST_F(UtilitiesResourceTest, MissingResourcesAreEmpty) {
    LogCapture log;
    EXPECT_EQ(Utilities::LoadResourceTextfile("MapData/Default/normal_999.json"), "");
    EXPECT_EQ(Utilities::LoadImageFrom("Textures/Nothing/here"), nullptr);
    // Two missing resources, the text and the image, so at least one error for each is expected.
    EXPECT_GE(log.Count(LogLevel::Error), 2);
}

}  // namespace
