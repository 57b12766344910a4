#pragma once
#include "platform/object/Component.h"

// Keeps the loading screen whole on every window shape: its canvas matches the screen's height
// on windows at least as wide as the reference shape and the width on narrower ones (4:3,
// square, portrait), so the title and the bar, laid out for the reference, always fit.
class LoadingScreenFit : public Component {
public:
    void Update() override;
};
