#pragma once

#include <cstddef>

#include <glm/glm.hpp>

#include "platform/frame/FrameTouches.h"

// Keys a developer control can test (held this frame).
enum class KeyCode {
    S,
    F,
    Z,
    X,
    Space,
    Escape,
    P,
    A,
    M,
    H,
    Q,
    W,
    E,
    R,
    F11,
    F12,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    U,
    I,
    O,
    B,
    V,
    Return,
};

// The input of the current frame, as game code reads it.
class Input {
public:
    static std::size_t touchCount();
    static const Touch& GetTouch(std::size_t index);
    static bool GetKey(KeyCode key);
    // Whether any key at all is held in this frame.
    static bool anyKey();
    static glm::vec2 mousePosition();
};
