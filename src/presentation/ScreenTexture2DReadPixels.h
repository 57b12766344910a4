#pragma once
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Routine.h"

// Saves a picture of the screen as "ReadPixels.png" in the app's data folder, replacing the
// last one: from StartScreenShoot, or when the player presses F12.
class ScreenTexture2DReadPixels : public Component {
public:
    static constexpr const char* kFileName = "/ReadPixels.png";

    void StartScreenShoot();
    void Update() override;

private:
    Routine UploadPNG(std::string path);
    bool keyWasDown_ = false;
};
