#pragma once

// Something that leaves work which only serves the picture undone while no frame is drawn
// (RendererModule::PictureCanWait) and does it here instead, right before a frame is drawn: a
// screenshot, a census or a window shown again then see it exactly as if it had been done
// every frame. What it leaves undone must change nothing else in the game.
class DrawCatchUp {
public:
    virtual void CatchUpForDraw() = 0;

protected:
    ~DrawCatchUp() = default;
};
