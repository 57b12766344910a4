#pragma once
#include "platform/Component.h"

class Image;

// A progress bar that the scene carries; its fill is emptied when it is created and nothing
// changes it afterwards.
class ProgressbarController : public Component {
public:
    static ProgressbarController* instance;

    Image* imgFill = nullptr;

    void Awake() override;
    void OnDestroy() override;
};
