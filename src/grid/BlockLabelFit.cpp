#include "grid/BlockLabelFit.h"

#include <algorithm>

#include "core/Utilities.h"

namespace {
// A line of a TextMesh is characterSize × fontSize / 10 world units, fontSize 0 counting as 13.
constexpr float kEmPerCharacterSize = 1.3f;

// Advances of the game's font (WenQuanYi Micro Hei) in ems, rounded up.
float Advance(char c) {
    if (c >= '0' && c <= '9') return 0.56f;
    switch (c) {
        case '.': return 0.28f;
        case '-': return 0.33f;
        case 'K': return 0.59f;
        case 'M': return 0.88f;
        case 'B': return 0.63f;
        case 'T': return 0.53f;
        case 'q': return 0.60f;
        case 'Q': return 0.75f;
        default: return 1.0f;
    }
}
}  // namespace

float BlockLabelFit::WidthInEms(std::string_view text) {
    float w = 0.0f;
    for (char c : text) w += Advance(c);
    return w;
}

std::string BlockLabelFit::WidestOnTheWayDown(double value) {
    // A number only gets smaller, so the candidates are its own text and the widest text of
    // every range below it: "9999" under 10^4, then "99.99K", "999.99K", "999.99M" and so on.
    std::string widest = Utilities::getStringFromNumber(value, false);
    auto consider = [&](const std::string& text) {
        if (WidthInEms(text) > WidthInEms(widest)) widest = text;
    };
    if (value >= 1000.0) consider("9999");
    const char* suffixes[] = {"K", "M", "B", "T", "q", "Q"};
    double unit = 1000.0;
    for (const char* suffix : suffixes) {
        if (value >= 100.0 * unit) consider(std::string("999.99") + suffix);
        else if (value >= 10.0 * unit) consider(std::string("99.99") + suffix);
        else if (value >= unit && unit > 1000.0) consider(std::string("9.99") + suffix);
        unit *= 1000.0;
    }
    // A range's top also reads "1000.00" and its suffix for a few moments (999995 is
    // "1000.00K"), which the frame still holds (see the tests).
    return widest;
}

BlockLabelFit::Fit BlockLabelFit::For(std::string_view text, float baseSize, float maxWidth) {
    Fit fit{baseSize, 1.0f};
    const float width = WidthInEms(text) * kEmPerCharacterSize * baseSize;
    if (width <= maxWidth || width <= 0.0f) return fit;
    const float squeeze = maxWidth / width;
    if (squeeze >= kMinWidthScale) {
        fit.widthScale = squeeze;
    } else {
        fit.widthScale = kMinWidthScale;
        fit.characterSize = baseSize * squeeze / kMinWidthScale;
    }
    return fit;
}
