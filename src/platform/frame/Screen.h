#pragma once

// The size of the game's screen in pixels: the window's drawing size, or
// headless the size the screen would have (1280 × 720 unless set).
class Screen {
public:
    static int width();
    static int height();
    // Used by the window: the size that the screen has now.
    static void SetSize(int width, int height);
};
