#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSystem.h"
#include "platform/frame/Log.h"
#include "platform/render/Resources.h"

AudioSource::AudioSource() : owner_(AudioSystem::Get().NewOwnerId()) {
    // Make sure the device is open and the account of what plays advances.
    AudioModule::Current();
}

AudioSource::~AudioSource() { AudioSystem::Get().StopOwner(owner_); }

bool AudioSource::SetClipPath(const std::string& resourcePath) {
    auto file = Resources::Locate(resourcePath, {".wav", ".ogg"});
    if (file.empty()) {
        Log::Error("Sound not found: ", resourcePath);
        clip_.reset();
        return false;
    }
    clip_ = AudioSystem::Get().Load(file.string());
    return clip_ != nullptr;
}

float AudioSource::clipLength() const { return clip_ ? clip_->Length() : 0.0f; }

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    AudioSystem::Get().SetOwnerVolume(owner_, volume_);
}

void AudioSource::Play() {
    AudioSystem& a = AudioSystem::Get();
    // A source plays one clip at a time: Play restarts it.
    a.StopVoice(mainVoice_);
    AudioSystem::PlayParams p;
    p.sourceVolume = volume_;
    p.loop = loop_;
    p.owner = owner_;
    mainVoice_ = a.Play(clip_, p);
}

void AudioSource::Stop() {
    AudioSystem::Get().StopOwner(owner_);
    mainVoice_ = -1;
}

bool AudioSource::isPlaying() const { return AudioSystem::Get().OwnerPlaying(owner_); }

void AudioSource::PlayOneShot(float volumeScale) { PlayOneShot(clip_, volumeScale); }

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
    AudioSystem::PlayParams p;
    p.volume = volumeScale;
    p.sourceVolume = volume_;
    p.owner = owner_;
    AudioSystem::Get().Play(clip, p);
}

void AudioSource::PlayManaged(float volumeScale) {
    AudioSystem::PlayParams p;
    p.volume = volumeScale;
    p.sourceVolume = volume_;
    p.managed = true;
    p.music = isMusic;
    p.owner = owner_;
    AudioSystem::Get().Play(clip_, p);
}

void AudioSource::PlayManagedLoop(float volumeScale, float fadeInSeconds) {
    AudioSystem::PlayParams p;
    p.volume = volumeScale;
    p.sourceVolume = volume_;
    p.managed = true;
    p.music = isMusic;
    p.loop = true;
    p.fadeIn = fadeInSeconds;
    p.owner = owner_;
    AudioSystem::Get().Play(clip_, p);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
