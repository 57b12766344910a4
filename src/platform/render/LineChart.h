#pragma once

#include <string>
#include <vector>

#include "platform/frame/Color.h"

// A line chart written as a PNG: a title, an x axis, a left and a right y axis (each linear or
// logarithmic) and any number of series. Drawn with SDL's software renderer into a surface, so
// it needs no window; labels use the system font.
class LineChart {
public:
    struct Point {
        double x = 0.0;
        double y = 0.0;
    };
    struct Series {
        std::string label;
        Color color;
        std::vector<Point> points;
        bool rightAxis = false;
    };
    struct Axis {
        std::string label;
        bool logarithmic = false;  // points at or below 0 are left out
    };

    std::string title;
    Axis x;
    Axis left;
    Axis right;
    std::vector<Series> series;

    bool WritePng(const std::string& path, int width, int height, std::string* error = nullptr) const;

    // A number as an axis shows it: 950, 1.5K, 12M, 3B, 4T, …
    static std::string ShortNumber(double value);
};
