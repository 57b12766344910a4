#pragma once

#include "platform/object/EngineModule.h"

class Engine;

// Opens the audio device for the engine (the dummy driver headless), advances
// the sound layer's account of what plays every frame by the unscaled frame
// time, and holds every sound while the app is paused.
class AudioModule : public EngineModule {
public:
    static AudioModule* Current();

    void OnAttach(Engine& engine) override;
    void PollEvents(PlatformEvents& events) override;
    void Render(bool headless) override;
    void OnShutdown() override;

private:
    Engine* engine_ = nullptr;
    bool paused_ = false;
};
