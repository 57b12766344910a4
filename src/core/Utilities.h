#pragma once

#include "platform/frame/Color.h"
#include "platform/render/Sprite.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Small helpers used wherever the game shows money, times or colours, or loads a text or a
// sprite resource by path.
class Utilities {
public:
    // The colours cycled by getLevelColor.
    static constexpr std::array<std::string_view, 11> levelColors = {"#15b2ff", "#8a78f0", "#55ff82", "#30deff",
                                                                     "#f82c5d", "#f7c100", "#94e0fd", "#84c66e",
                                                                     "#e25ba0", "#0de67b", "#fd9139"};

    // Short text of an amount: two decimals and a suffix K, M, B, T, q or Q from 10^4 upwards;
    // the plain number from 10^3 to 10^4; below 10^3 up to two decimals (or exactly two when
    // nonFormat is set).
    static std::string getStringFromNumber(double number, bool nonFormat);
    // "<m> MINS" with two decimals when more than a minute, else "<s> SECONDS".
    static std::string getStringTimeFromSeconds(float seconds);
    // "mm:ss" of the whole seconds (truncated).
    static std::string GetFormattedTime(double totalSeconds);
    // levelColors[index mod 11] as a colour; negative indices count back from the end.
    static Color getLevelColor(int32_t index);
    // "#RRGGBB", "RRGGBB", "0xRRGGBB" or with a fourth byte for alpha. Malformed text gives
    // opaque white and an error log line.
    static Color hexToColor(std::string_view hex);

    // The text of a text resource; every ".json" in the path is dropped first (resources are
    // named without their extension). Empty, with an error line, when there is none.
    static std::string LoadResourceTextfile(std::string_view path);
    // A sprite resource, or null when there is none.
    static std::shared_ptr<Sprite> LoadImageFrom(std::string_view path);
};
