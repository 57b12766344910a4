#pragma once

#include "platform/object/Component.h"

// Developer control of the game's time scale: S slows to 0.2, F speeds to 5, Z freezes, X is
// normal speed. Keys are tested in that order, so the last held one wins. Only for developers
// (a debug build, or --dev), and never through a modal screen.
class SlowMotion : public Component {
public:
    static bool enabled;      // a debug build starts with it on
    float slowMotion = 1.0f;  // not read by anything

    void Update() override;
};
