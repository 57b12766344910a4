#pragma once

#include "platform/frame/Color.h"

// How a block's number is drawn: white glyphs with a near-black rim, so that the pixels right
// around every glyph are the rim's on every colour band (the contrast test checks each band).
struct BlockLabelLook {
    static constexpr Color kFill{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kRim{0.06f, 0.06f, 0.10f, 0.92f};
    static constexpr float kRimWidth = 0.07f;  // ems
};
