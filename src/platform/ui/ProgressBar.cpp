#include "platform/ui/ProgressBar.h"

#include <unistd.h>

#include <algorithm>
#include <string>

namespace {
std::string clockText(double seconds) {
    const long s = static_cast<long>(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}
}  // namespace

ProgressBar::ProgressBar(double totalSeconds, std::FILE* out)
    : total_(totalSeconds), out_(out), active_(totalSeconds > 0.0 && out && ::isatty(::fileno(out))) {}

void ProgressBar::Update(double doneSeconds) {
    if (!active_) return;
    const double f = std::clamp(doneSeconds / total_, 0.0, 1.0);
    const int percent = static_cast<int>(f * 100.0);
    const auto now = std::chrono::steady_clock::now();
    if (percent == lastPercent_ && now - lastDraw_ < std::chrono::milliseconds(100)) return;
    lastPercent_ = percent;
    lastDraw_ = now;
    constexpr int kWidth = 30;
    const int filled = static_cast<int>(f * kWidth);
    std::string bar(filled, '#');
    bar.append(kWidth - filled, '.');
    std::fprintf(out_, "\r[%s] %3d%%  %s of %s game time", bar.c_str(), percent, clockText(doneSeconds).c_str(),
                 clockText(total_).c_str());
    std::fflush(out_);
}

void ProgressBar::Finish() {
    if (!active_) return;
    std::fprintf(out_, "\r\033[K");
    std::fflush(out_);
    active_ = false;
}
