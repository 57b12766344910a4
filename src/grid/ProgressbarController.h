#pragma once
#include "platform/object/SceneInstance.h"

class Image;

// A progress bar that the scene carries; its fill is emptied when it is created and nothing
// changes it afterwards.
class ProgressbarController : public SceneInstance<ProgressbarController> {
public:
    Image* imgFill = nullptr;  // a part of its own object, gone only with it

    void Awake() override;
};
