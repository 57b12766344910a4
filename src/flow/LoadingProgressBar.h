#pragma once
#include "platform/object/Component.h"

class Image;
class LoadScene;

// The loading scene's bar: fills as the main scene's load advances.
class LoadingProgressBar : public Component {
public:
    // Set in the scene: the loading scene's loader and the bar's own fill, which live as long as
    // the bar (the loading scene ends with both).
    LoadScene* loader = nullptr;
    Image* fill = nullptr;  // horizontal fill

    void Update() override;
};
