// The two logs and their capture.
#include <gtest/gtest.h>

#include "platform/frame/Log.h"
#include "support/LogCapture.h"

namespace {

TEST(Log, LinesAreCapturedAsWrittenWithTheirLevel) {
    LogCapture log;
    Log::Debug("Utilities.LoadResourceTextfile()");
    Log::Error("Gun not found!!!");
    Log::Debug("GetNewListEasy: ", 19);
    Log::Debug("ratio ", 0.25);
    Log::Debug("flag ", true);
    ASSERT_EQ(log.lines().size(), 5u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Debug);
    EXPECT_EQ(log.lines()[1].level, LogLevel::Error);
    EXPECT_EQ(log.lines()[1].text, "Gun not found!!!");
    EXPECT_EQ(log.lines()[2].text, "GetNewListEasy: 19");
    EXPECT_EQ(log.lines()[3].text, "ratio 0.25");
    EXPECT_EQ(log.lines()[4].text, "flag True");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(Log, QuietStillLetsCapturesSeeDiagnosticLines) {
    Log::SetQuiet(true);
    EXPECT_FALSE(Log::debugWanted());  // nobody would see it: callers skip building the text
    {
        LogCapture log(false);
        EXPECT_TRUE(Log::debugWanted());
        Log::Debug("hidden from the output");
        Log::Debug("with a value: ", 3);
        EXPECT_TRUE(log.Contains("hidden from the output"));
        EXPECT_TRUE(log.Contains("with a value: 3"));
    }
    Log::SetQuiet(false);
    EXPECT_FALSE(Log::quiet());
}

TEST(Log, ControlBytesAreShownEscapedSoALineStaysOneLine) {
    LogCapture log;
    Log::Error("Unsupported type: ", std::string("a\nb\r\tc\x1b[31m\x7f\x01 \xe9\x87\x91 \\"));
    Log::Debug("plain 关卡 1");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "Unsupported type: a\\nb\\r\\tc\\x1B[31m\\x7F\\x01 \xe9\x87\x91 \\");
    EXPECT_EQ(log.lines()[1].text, "plain 关卡 1");
}

// Bytes that are not UTF-8 (a binary save quoted in a line) and the C1 controls, which
// terminals take as escapes as they do ESC, are shown escaped too; well-formed text of any
// script is written as it is.
TEST(Log, ALineIsAlwaysWellFormedTextWithoutControls) {
    const std::pair<std::string, std::string> cases[] = {
        {"\xe5\x85\xb3\xe5\x8d\xa1 \xf0\x9f\x92\x8e \xc3\xa9", "\xe5\x85\xb3\xe5\x8d\xa1 \xf0\x9f\x92\x8e \xc3\xa9"},
        {"csi \xc2\x9b"
         "31m",
         "csi \\xC2\\x9B31m"},  // U+009B, the one-byte CSI
        {"raw \x9b"
         "31m",
         "raw \\x9B31m"},                          // a lone continuation byte
        {"latin \xe9t\xe9", "latin \\xE9t\\xE9"},  // Latin-1, not UTF-8
        {"cut \xe5\x85", "cut \\xE5\\x85"},        // a sequence cut short
        {"overlong \xc0\xaf \xe0\x80\xaf", "overlong \\xC0\\xAF \\xE0\\x80\\xAF"},
        {"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80"},
        {"beyond \xf4\x90\x80\x80 \xff", "beyond \\xF4\\x90\\x80\\x80 \\xFF"},
        {"nbsp\xc2\xa0ok", "nbsp\xc2\xa0ok"},  // U+00A0 is printable
    };
    for (const auto& [text, shown] : cases) {
        LogCapture log;
        Log::Error(text);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text, shown) << shown;
    }
}

TEST(Log, CapturesNest) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Error("inner");
        EXPECT_TRUE(inner.Contains("inner"));
    }
    Log::Error("outer");
    EXPECT_FALSE(outer.Contains("inner"));
    EXPECT_TRUE(outer.Contains("outer"));
}

}  // namespace
