#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/frame/Log.h"

// Collects every log line while it lives (tests). Captures nest; the innermost one collects,
// and lines still reach the output unless silenced. Part of the test support library
// (ib_test_support), not of the game.
class LogCapture : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(bool silenceOutput = true);
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;  // a line equal to text
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

    void Receive(LogLevel level, std::string_view text) override { lines_.push_back({level, std::string(text)}); }
    bool silencesOutput() const override { return silence_; }

private:
    std::vector<Line> lines_;
    LogSink* previous_;
    bool silence_;
};
