#include "platform/Input.h"

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/WindowModule.h"

std::size_t Input::touchCount() {
    Engine* e = Engine::Current();
    return e ? e->touches().count() : 0;
}

const Touch& Input::GetTouch(std::size_t index) {
    // Static, so the returned reference outlives the call; an index out of range gets this default
    // touch too.
    static const Touch none{};
    Engine* e = Engine::Current();
    if (!e || index >= e->touches().count()) return none;
    return e->touches().Get(index);
}

bool Input::GetKey(KeyCode key) {
    // The frame's key list: the window's keyboard, or a script's keys (headless too).
    Engine* e = Engine::Current();
    if (!e) return false;
    SDL_Scancode code = SDL_SCANCODE_UNKNOWN;
    switch (key) {
        case KeyCode::S: code = SDL_SCANCODE_S; break;
        case KeyCode::F: code = SDL_SCANCODE_F; break;
        case KeyCode::Z: code = SDL_SCANCODE_Z; break;
        case KeyCode::X: code = SDL_SCANCODE_X; break;
        case KeyCode::Space: code = SDL_SCANCODE_SPACE; break;
        case KeyCode::Escape: code = SDL_SCANCODE_ESCAPE; break;
        case KeyCode::P: code = SDL_SCANCODE_P; break;
        case KeyCode::A: code = SDL_SCANCODE_A; break;
    }
    return e->keys().IsHeld(static_cast<int>(code));
}

glm::vec2 Input::mousePosition() {
    WindowModule* w = WindowModule::Find();
    // Without a window module, as in a run with no window, this is (0, 0) even if touches are
    // present.
    return w ? w->input().mousePosition() : glm::vec2(0.0f);
}
