#include "platform/audio/AudioModule.h"

#include "platform/audio/AudioSystem.h"
#include "platform/object/Engine.h"
#include "platform/frame/Time.h"

AudioModule* AudioModule::Current() {
    Engine* e = Engine::Current();
    return e ? &e->EnsureModule<AudioModule>() : nullptr;
}

void AudioModule::OnAttach(Engine& engine) {
    engine_ = &engine;
    AudioSystem::Get().Open(engine.headless());
}

void AudioModule::PollEvents(PlatformEvents&) {
    bool paused = engine_ && engine_->paused();
    if (paused != paused_) {
        paused_ = paused;
        AudioSystem::Get().Pause(paused);
    }
    // Minimised or hidden: play goes on, silently.
    const bool unseen = engine_ && engine_->unseen();
    if (unseen != AudioSystem::Get().silent()) AudioSystem::Get().SetSilent(unseen);
}

void AudioModule::Render(bool) { AudioSystem::Get().Update(Time::unscaledDeltaTime()); }

void AudioModule::OnShutdown() {
    // The device stays open for the process (tests run many engines); only stop what plays.
    AudioSystem::Get().Reset();
}
