#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"

// Collects every log line while it lives (tests). Captures nest; the innermost one collects,
// and lines still reach the output unless silenced.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(bool silenceOutput = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;  // a line equal to text
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    static LogCapture*& Top();
    std::vector<Line> lines_;
    LogCapture* previous_;
    bool silence_;
};
