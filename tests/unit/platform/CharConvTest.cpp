#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/frame/CharConv.h"
#include "platform/frame/RandomGenerator.h"

// The fallback the browser build uses for floating point must write what the standard library
// writes, and read it back to the same bits: the save file goes through both.
namespace {

template <class T>
std::string standardText(T v) {
    char buf[128];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}
template <class T>
std::string fallbackText(T v) {
    char buf[128];
    return std::string(buf, charconv::FallbackToChars(buf, buf + sizeof buf, v).ptr);
}

std::vector<double> sampleDoubles() {
    std::vector<double> v = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             0.1,
                             0.5,
                             2.5,
                             100.0,
                             10000.0,
                             100000.0,
                             123456789.0,
                             1e15,
                             1e16,
                             1e17,
                             1e21,
                             1e22,
                             1e23,
                             1e-4,
                             1e-5,
                             1e-7,
                             0.3,
                             1.0 / 3.0,
                             2.0 / 3.0,
                             5e-324,
                             2.2250738585072014e-308,
                             1.7976931348623157e308,
                             9007199254740993.0,
                             4.35,
                             0.0167,
                             1234.5678,
                             3.14159e-10,
                             -7.25e12};
    RandomGenerator rng(17);
    for (int i = 0; i < 3000; ++i) {
        uint64_t bits = static_cast<uint64_t>(rng.NextInt64());
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d)) v.push_back(d);
        v.push_back(static_cast<double>(rng.Range(0, 1000000)) / 100.0);  // prices and amounts
    }
    return v;
}

}  // namespace

TEST(CharConvTest, FallbackWritesWhatTheStandardWritesAndReadsItBack) {
    for (double d : sampleDoubles()) {
        const std::string text = fallbackText(d);
        ASSERT_EQ(text, standardText(d)) << "bits of " << standardText(d);
        double back = 0;
        const auto r = charconv::FallbackFromChars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(r.ec, std::errc()) << text;
        ASSERT_EQ(r.ptr, text.data() + text.size()) << text;
        ASSERT_EQ(std::memcmp(&back, &d, sizeof d), 0) << text;

        const float f = static_cast<float>(d);
        if (!std::isfinite(f)) continue;
        const std::string ftext = fallbackText(f);
        ASSERT_EQ(ftext, standardText(f));
        float fback = 0;
        charconv::FallbackFromChars(ftext.data(), ftext.data() + ftext.size(), fback);
        ASSERT_EQ(std::memcmp(&fback, &f, sizeof f), 0) << ftext;
    }
}

TEST(CharConvTest, FallbackFixedFormsMatchTheStandard) {
    for (double d : sampleDoubles()) {
        if (std::fabs(d) > 1e30 || (d != 0 && std::fabs(d) < 1e-30)) continue;  // long but equal; keep it quick
        char a[512], b[512];
        const std::string s(a, std::to_chars(a, a + sizeof a, d, std::chars_format::fixed).ptr);
        ASSERT_EQ(std::string(b, charconv::FallbackToCharsFixed(b, b + sizeof b, d).ptr), s);
        const std::string s2(a, std::to_chars(a, a + sizeof a, d, std::chars_format::fixed, 2).ptr);
        ASSERT_EQ(std::string(b, charconv::FallbackToCharsFixed(b, b + sizeof b, d, 2).ptr), s2);
    }
}

// What the standard reads and refuses, the fallback reads and refuses the same way: where it
// stops, and whether it failed.
TEST(CharConvTest, FallbackStopsAndFailsWhereTheStandardDoes) {
    const char* cases[] = {"12",    "-3.5",   "+1",  " 1",  "1e",   "1e+",      "1.5e3x", ".5",    "5.",
                           "-",     ".",      "e5",  "inf", "-inf", "infinity", "nan",    "NaN",   "0x1p3",
                           "1e400", "1e-400", "abc", "",    "2..3", "1,5",      "7e-2 ",  "00012", "-0"};
    for (const char* c : cases) {
        const std::string text = c;
        double s = 42, f = 42;
        const auto rs = std::from_chars(text.data(), text.data() + text.size(), s);
        const auto rf = charconv::FallbackFromChars(text.data(), text.data() + text.size(), f);
        EXPECT_EQ(rf.ec, rs.ec) << '"' << text << '"';
        EXPECT_EQ(rf.ptr - text.data(), rs.ptr - text.data()) << '"' << text << '"';
        if (rs.ec == std::errc() && !std::isnan(s)) {
            EXPECT_EQ(f, s) << '"' << text << '"';
        }
    }
}

TEST(CharConvTest, FallbackReportsATooSmallBuffer) {
    char buf[3];
    EXPECT_EQ(charconv::FallbackToChars(buf, buf + sizeof buf, 1234.5).ec, std::errc::value_too_large);
}
