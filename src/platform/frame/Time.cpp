#include "platform/frame/Time.h"

void Time::Reset() {
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    time_ = 0.0;
    unscaledTime_ = 0.0;
    realtime_ = 0.0;
    timeScale_ = 1.0f;
    fixedDeltaTime_ = kFixedStep;
    fixedTime_ = 0.0;
    frameCount_ = 0;
    inFixedStep_ = false;
    targetFrameRate_ = 60;
    drawnFrameRate_ = 60;
}
