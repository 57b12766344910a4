#pragma once

// Where a text block sits relative to its position (world texts) or its rectangle (UI texts).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0, 0.5 or 1 across (left to right) and down (top to bottom) for an anchor.
inline float AnchorX(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
inline float AnchorY(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }
