#include "platform/input/Input.h"

#include <SDL.h>

#include "platform/object/Engine.h"
#include "platform/render/WindowModule.h"

std::size_t Input::touchCount() {
    Engine* e = Engine::Current();
    return e ? e->touches().count() : 0;
}

const Touch& Input::GetTouch(std::size_t index) {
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
        case KeyCode::M: code = SDL_SCANCODE_M; break;
        case KeyCode::H: code = SDL_SCANCODE_H; break;
        case KeyCode::Q: code = SDL_SCANCODE_Q; break;
        case KeyCode::W: code = SDL_SCANCODE_W; break;
        case KeyCode::E: code = SDL_SCANCODE_E; break;
        case KeyCode::R: code = SDL_SCANCODE_R; break;
        case KeyCode::F11: code = SDL_SCANCODE_F11; break;
        case KeyCode::F12: code = SDL_SCANCODE_F12; break;
        case KeyCode::Alpha1: code = SDL_SCANCODE_1; break;
        case KeyCode::Alpha2: code = SDL_SCANCODE_2; break;
        case KeyCode::Alpha3: code = SDL_SCANCODE_3; break;
        case KeyCode::Alpha4: code = SDL_SCANCODE_4; break;
        case KeyCode::Alpha5: code = SDL_SCANCODE_5; break;
        case KeyCode::Alpha6: code = SDL_SCANCODE_6; break;
        case KeyCode::Alpha7: code = SDL_SCANCODE_7; break;
        case KeyCode::U: code = SDL_SCANCODE_U; break;
        case KeyCode::I: code = SDL_SCANCODE_I; break;
        case KeyCode::O: code = SDL_SCANCODE_O; break;
        case KeyCode::B: code = SDL_SCANCODE_B; break;
        case KeyCode::V: code = SDL_SCANCODE_V; break;
        case KeyCode::Return: code = SDL_SCANCODE_RETURN; break;
    }
    return e->keys().IsHeld(static_cast<int>(code));
}

bool Input::anyKey() {
    Engine* e = Engine::Current();
    return e && !e->keys().all().empty();
}

glm::vec2 Input::mousePosition() {
    WindowModule* w = WindowModule::Find();
    return w ? w->input().mousePosition() : glm::vec2(0.0f);
}
