#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/frame/FrameKeys.h"
#include "platform/frame/FrameTouches.h"

union SDL_Event;

// Turns the window's mouse and touch events into the per-frame touch list,
// with phases as a phone reports them. The left mouse button is finger 0:
// Began in the frame of the press, Moved or Stationary while held, Ended in
// the frame after the release (a press and release within one frame still
// gives Began, then Ended). Real touches get the lowest finger id that is
// free (not the mouse's while its button is held). Positions are screen
// pixels with the origin at the bottom-left. Keys are tracked the same way:
// held from the frame of the press to the frame before the release, and a
// press released before any frame saw it still shows in one frame.
class InputTracker {
public:
    // `pixelScale`: drawing pixels per window point (high-density screens).
    void Handle(const SDL_Event& event, int screenWidth, int screenHeight, float pixelScale = 1.0f);
    // This frame's touches, appended to `out`; then the phases move on.
    void BuildFrame(FrameTouches& out);
    // This frame's held keys, added to `out`; keys released since go.
    void BuildKeys(FrameKeys& out);
    // Every finger still down ends as Canceled in the next frame, and every key is let go
    // (focus lost).
    void CancelAll();

    // The mouse as finger 0, for tests and for desktop code.
    void MouseDown(glm::vec2 pos) { Down(kMouse, pos); }
    void MouseMove(glm::vec2 pos) { Move(kMouse, pos); }
    void MouseUp(glm::vec2 pos) { Up(kMouse, pos); }
    glm::vec2 mousePosition() const { return mouse_; }
    // Keys by scancode (SDL's numbering).
    void KeyDown(int scancode);
    void KeyUp(int scancode);

private:
    static constexpr int64_t kMouse = -1000;
    struct Finger {
        int64_t source;  // kMouse or the SDL finger id
        int id;
        glm::vec2 pos;
        glm::vec2 reported;  // position given in the last frame
        bool began = true;
        bool up = false;
        bool canceled = false;
    };
    void Down(int64_t source, glm::vec2 pos);
    void Move(int64_t source, glm::vec2 pos);
    void Up(int64_t source, glm::vec2 pos);
    Finger* FindLive(int64_t source);
    int FreeId(int64_t source) const;

    struct Key {
        int scancode;
        bool up;  // released; reported once more if no frame saw it held
        bool seen;
    };

    std::vector<Finger> fingers_;
    std::vector<Key> keys_;
    glm::vec2 mouse_{0.0f};
};
