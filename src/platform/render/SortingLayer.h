#pragma once

#include <string>
#include <string_view>
#include <vector>

// The named sorting layers, back to front. "Default" always exists. A scene
// may declare its layers in order with Define; a name used without being
// declared is added behind all layers known so far.
class SortingLayer {
public:
    static void Define(const std::vector<std::string>& backToFront);
    static int IndexOf(std::string_view name);
    static const std::vector<std::string>& Names();
};
