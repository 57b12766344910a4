#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

// A one-line progress bar for long headless runs, redrawn in place on a terminal:
//     [##########..........]  50%  4:00:00 of 8:00:00 game time
// It draws only when its stream is a terminal (a redirected log gets nothing) and at most ten
// times a second; Finish clears the line.
class ProgressBar {
public:
    explicit ProgressBar(double totalSeconds, std::FILE* out = stderr);
    ~ProgressBar() { Finish(); }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    bool shown() const { return active_; }
    void Update(double doneSeconds);
    void Finish();

private:
    double total_;
    std::FILE* out_;
    bool active_;
    int lastPercent_ = -1;
    std::chrono::steady_clock::time_point lastDraw_{};
};
