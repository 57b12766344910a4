#include "platform/frame/InputTracker.h"

#include <SDL.h>

#include <algorithm>

InputTracker::Finger* InputTracker::FindLive(int64_t source) {
    for (auto& f : fingers_) {
        if (f.source == source && !f.up && !f.canceled) return &f;
    }
    return nullptr;
}

int InputTracker::FreeId(int64_t source) const {
    if (source == kMouse) return 0;
    for (int id = 0;; ++id) {
        bool used = std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
        if (!used) return id;
    }
}

void InputTracker::Down(int64_t source, glm::vec2 pos) {
    if (source == kMouse) mouse_ = pos;
    if (FindLive(source)) return;  // already down
    // The same source may still have a finger ending this frame; the new one is another touch.
    Finger f;
    f.source = source;
    f.id = FreeId(source);
    if (source == kMouse) {
        // The mouse is always finger 0: a previous press still ending gives way.
        fingers_.erase(
            std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& g) { return g.source == kMouse; }),
            fingers_.end());
    }
    f.pos = f.reported = pos;
    fingers_.push_back(f);
}

void InputTracker::Move(int64_t source, glm::vec2 pos) {
    if (source == kMouse) mouse_ = pos;
    if (Finger* f = FindLive(source)) f->pos = pos;
}

void InputTracker::Up(int64_t source, glm::vec2 pos) {
    if (source == kMouse) mouse_ = pos;
    if (Finger* f = FindLive(source)) {
        f->pos = pos;
        f->up = true;
    }
}

void InputTracker::CancelAll() {
    for (auto& f : fingers_) {
        if (!f.up) f.canceled = true;
    }
    for (auto& k : keys_) k.up = true;
}

void InputTracker::KeyDown(int scancode) {
    for (auto& k : keys_) {
        if (k.scancode != scancode) continue;
        k.up = false;
        return;
    }
    keys_.push_back(Key{scancode, false, false});
}

void InputTracker::KeyUp(int scancode) {
    for (auto& k : keys_)
        if (k.scancode == scancode) k.up = true;
}

void InputTracker::BuildKeys(FrameKeys& out) {
    // A key released after a frame saw it held is gone; one that no frame saw is shown once.
    keys_.erase(std::remove_if(keys_.begin(), keys_.end(), [](const Key& k) { return k.up && k.seen; }), keys_.end());
    for (auto& k : keys_) {
        out.Add(k.scancode);
        k.seen = true;
    }
}

void InputTracker::Handle(const SDL_Event& e, int screenWidth, int screenHeight, float pixelScale) {
    auto mousePos = [&](int x, int y) { return glm::vec2(x * pixelScale, screenHeight - y * pixelScale); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Down(kMouse, mousePos(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Up(kMouse, mousePos(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Move(kMouse, mousePos(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates are 0..1 of the window.
            glm::vec2 p(e.tfinger.x * screenWidth, (1.0f - e.tfinger.y) * screenHeight);
            int64_t source = static_cast<int64_t>(e.tfinger.fingerId);
            if (source == kMouse) source = kMouse + 1;
            if (e.type == SDL_FINGERDOWN) {
                Down(source, p);
            } else if (e.type == SDL_FINGERMOTION) {
                Move(source, p);
            } else {
                Up(source, p);
            }
            break;
        }
        case SDL_KEYDOWN: KeyDown(static_cast<int>(e.key.keysym.scancode)); break;
        case SDL_KEYUP: KeyUp(static_cast<int>(e.key.keysym.scancode)); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelAll();
            break;
        default: break;
    }
}

void InputTracker::BuildFrame(FrameTouches& out) {
    for (auto& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.pos;
        t.deltaPosition = f.pos - f.reported;
        if (f.began) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = glm::vec2(0.0f);
        } else if (f.canceled) {
            t.phase = TouchPhase::Canceled;
        } else if (f.up) {
            t.phase = TouchPhase::Ended;
        } else {
            t.phase = t.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        out.Add(t);
        f.reported = f.pos;
    }
    // Fingers reported as ended go; a finger that began and was lifted in the
    // same frame ends in the next one.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [](const Finger& f) { return !f.began && (f.up || f.canceled); }),
                   fingers_.end());
    for (auto& f : fingers_) f.began = false;
}
