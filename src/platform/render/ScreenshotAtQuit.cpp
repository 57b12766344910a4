#include "platform/render/ScreenshotAtQuit.h"

#include "platform/render/Screenshot.h"

void ScreenshotAtQuit::PollEvents(PlatformEvents& events) {
    if (!events.quit || taken_) return;
    taken_ = true;
    ok_ = Screenshot::Save(path_, &error_);
}
