#include "presentation/ScreenTexture2DReadPixels.h"

#include "platform/store/AppPaths.h"
#include "platform/input/Input.h"
#include "platform/frame/Log.h"
#include "platform/render/Screenshot.h"

void ScreenTexture2DReadPixels::StartScreenShoot() {
    const std::string folder = AppPaths::DataDir().string();
    Log::Debug(folder);
    StartCoroutine(UploadPNG(folder + kFileName), "UploadPNG");
}

void ScreenTexture2DReadPixels::Update() {
    // One picture per press, however long the key is held.
    const bool down = Input::GetKey(KeyCode::F12);
    if (down && !keyWasDown_) StartScreenShoot();
    keyWasDown_ = down;
}

// The path is taken by value because the coroutine outlives the caller's temporary string.
Routine ScreenTexture2DReadPixels::UploadPNG(std::string path) {
    co_await EndOfFrame();
    ScreenImage image;
    if (!Screenshot::ReadScreen(image)) {
        Log::Error("Screenshot: there is no screen to read");
        co_return;
    }
    co_await NextFrame();
    std::string error;
    if (Screenshot::WritePng(image, path, &error))
        Log::Debug("Screenshot saved: ", path);
    else
        Log::Error("Screenshot not saved: " + error);
}
