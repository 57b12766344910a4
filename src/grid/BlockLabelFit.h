#pragma once

#include <string>
#include <string_view>

// One size for every number of a grid, chosen so that the widest number any of its blocks can
// show on its way down to zero stays inside the block's frame. Numbers that would come out too
// small are drawn narrower instead (a condensed face) before they are drawn smaller.
class BlockLabelFit {
public:
    struct Fit {
        float characterSize = 0.5f;  // TextMesh character size
        float widthScale = 1.0f;     // horizontal scale of the label
    };

    // Width of a line of the game's font in ems (advances of its digits, point and suffixes,
    // rounded up; any other character counts as a full em).
    static float WidthInEms(std::string_view text);
    // The widest text a block of health `value` shows between `value` and 0.
    static std::string WidestOnTheWayDown(double value);
    // The fit of `text` for labels of at most `baseSize` whose line may be `maxWidth` wide
    // (both in the block's own units; a line is characterSize × 1.3 high).
    static Fit For(std::string_view text, float baseSize, float maxWidth);

    // The narrowest a label is drawn before it is drawn smaller.
    static constexpr float kMinWidthScale = 0.72f;
};
