#pragma once

#include "platform/Component.h"

// Starts the analytics service once for the whole app (its object survives scene changes) and
// reports the app's pauses, resumes and end.
class AnalyticsControl : public Component {
public:
    static AnalyticsControl* Instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};
