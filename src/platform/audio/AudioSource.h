#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/object/Component.h"

// A sound source on an object: a clip, a volume, play (looping or once) and
// stop. PlayManaged and PlayManagedLoop go through the sound library (the
// per-clip copy limit and the global sound volume apply); PlayOneShot plays
// the clip directly, over whatever the source is already playing. Stop ends
// everything the source started. Changing the volume changes what plays.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const AudioClipRef& clip() const { return clip_; }
    void SetClip(AudioClipRef clip) { clip_ = std::move(clip); }
    // Loads the clip of a resource path ("Sounds/boom" → assets/Sounds/boom.wav or .ogg).
    bool SetClipPath(const std::string& resourcePath);
    // Seconds; 0 without a clip.
    float clipLength() const;

    float volume() const { return volume_; }
    void SetVolume(float v);
    bool loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }
    bool playOnAwake = false;
    // Music sources follow the music volume when played through the library.
    bool isMusic = false;

    void Play();
    void Stop();
    bool isPlaying() const;
    void PlayOneShot(float volumeScale = 1.0f);
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);
    void PlayManaged(float volumeScale = 1.0f);
    void PlayManagedLoop(float volumeScale = 1.0f, float fadeInSeconds = 0.0f);

    void OnEnable() override;
    void OnDisable() override;

private:
    AudioClipRef clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    uint32_t owner_;
    int mainVoice_ = -1;
};
