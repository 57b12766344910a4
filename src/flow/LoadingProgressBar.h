#pragma once
#include "platform/object/Component.h"

class Image;
class LoadScene;

// The loading scene's bar: fills as the main scene's load advances.
class LoadingProgressBar : public Component {
public:
    LoadScene* loader = nullptr;  // set in the scene
    Image* fill = nullptr;        // horizontal fill, set in the scene

    void Update() override;
};
