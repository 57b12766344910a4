#include "support/LogCapture.h"

LogCapture::LogCapture(bool silenceOutput) : previous_(Log::InstallSink(this)), silence_(silenceOutput) {}

LogCapture::~LogCapture() { Log::InstallSink(previous_); }

bool LogCapture::Contains(std::string_view text) const {
    for (const Line& l : lines_)
        if (l.text == text) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const Line& l : lines_)
        if (l.level == level) ++n;
    return n;
}
