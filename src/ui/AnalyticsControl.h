#pragma once

#include "platform/object/Component.h"

// Starts the analytics service once for the whole app (its object survives scene changes) and
// reports the app's pauses, resumes and end.
class AnalyticsControl : public Component {
public:
    // The first copy stays and a later one removes itself (the reverse of SceneInstance,
    // where the last to wake wins), so the pointer is kept by hand.
    static AnalyticsControl* instance;
    static AnalyticsControl* Instance() { return instance; }  // the same, read as a property

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};
