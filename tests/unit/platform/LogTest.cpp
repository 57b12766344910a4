// The two logs and their capture.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/LogCapture.h"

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
