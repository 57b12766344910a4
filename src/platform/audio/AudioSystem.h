#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

// The game's sound layer over SDL_mixer. Mixer channels are its voices.
//
// It keeps its own account of what plays, advanced by Update with the frame's
// unscaled time: a voice lasts its clip's length (or until stopped when it
// loops). That account is what IsPlaying and the per-clip limit read, so the
// same frames give the same answers headless (dummy audio driver, frames much
// faster than real time) and in a window.
//
// Plays come in two kinds. Managed plays are the "sound-playing library": at
// most MaxCopiesPerClip copies of one clip at once, scaled by the global sound
// (or music) volume, optionally fading in. Direct plays are an audio source
// playing its clip itself, not scaled by the global volumes.
class AudioSystem {
public:
    static constexpr int kVoices = 48;

    struct PlayParams {
        float volume = 1.0f;        // this play's volume scale
        float sourceVolume = 1.0f;  // the owning source's own volume
        bool loop = false;
        bool managed = false;
        bool music = false;
        float fadeIn = 0.0f;  // seconds, managed loops
        uint32_t owner = 0;   // the audio source that started it (0 = none)
    };

    // One play request, as a test sees it.
    // A clip's path kept inline: recording a play allocates nothing (a path longer than the
    // buffer is cut; the record is only for looking back). Reads like a string.
    class ClipPath {
    public:
        ClipPath() = default;
        explicit ClipPath(std::string_view path);
        std::string_view view() const { return std::string_view(text_.data(), length_); }
        operator std::string_view() const { return view(); }
        std::size_t find(std::string_view part) const { return view().find(part); }
        bool empty() const { return length_ == 0; }
        friend bool operator==(const ClipPath& a, std::string_view b) { return a.view() == b; }
        friend std::ostream& operator<<(std::ostream& out, const ClipPath& p) { return out << p.view(); }

    private:
        std::array<char, 64> text_{};
        std::uint8_t length_ = 0;
    };

    struct PlayRecord {
        ClipPath clip;
        float volume;
        bool loop;
        bool managed;
        bool played;  // false: refused by the per-clip limit or no free voice
        uint32_t owner;
    };

    static AudioSystem& Get();

    // Opens the audio device; with `headless`, or when no device can be
    // opened, the dummy driver. Safe to call again.
    bool Open(bool headless);
    void Close();
    bool IsOpen() const { return open_; }

    // Loads a clip file once; null (and one error line) if it cannot be read.
    AudioClipRef Load(const std::string& file);

    // Starts a voice; returns its number or −1 when nothing plays.
    int Play(const AudioClipRef& clip, const PlayParams& params);
    void StopVoice(int voice);
    void StopOwner(uint32_t owner);
    bool OwnerPlaying(uint32_t owner) const;
    void SetOwnerVolume(uint32_t owner, float volume);
    uint32_t NewOwnerId() { return ++lastOwner_; }

    // The library's settings.
    void SetMaxCopiesPerClip(int n) { maxCopies_ = n < 1 ? 1 : n; }
    int MaxCopiesPerClip() const { return maxCopies_; }
    void SetSoundVolume(float v);
    float SoundVolume() const { return soundVolume_; }
    void SetMusicVolume(float v);
    float MusicVolume() const { return musicVolume_; }
    // The player's own levels (a settings slider), on top of the game's volumes and switches:
    // every voice is scaled by them, managed or not. 1 unless the player says otherwise.
    void SetPlayerVolumes(float sound, float music);
    float PlayerSoundVolume() const { return playerSound_; }
    float PlayerMusicVolume() const { return playerMusic_; }

    // Advances the account of what plays by `seconds` of real (unscaled) time.
    void Update(float seconds);
    // Holds every voice while the app is paused.
    void Pause(bool paused);
    // Silent: everything plays on (and is counted) at volume 0.
    void SetSilent(bool silent);
    bool silent() const { return silent_; }

    // What plays now.
    int PlayingCount(const AudioClip* clip) const;
    int PlayingCount(const std::string& clipPath) const;
    int ActiveVoices() const;
    // The effective volume (0..1) a voice plays at now, or −1 for a free voice.
    float VoiceVolume(int voice) const;

    // Every play request since the last ClearHistory (bounded).
    const std::vector<PlayRecord>& History() const { return history_; }
    void ClearHistory() { history_.clear(); }
    // Stops everything and forgets the history (tests start clean).
    void Reset();

private:
    AudioSystem() = default;
    struct Voice {
        AudioClipRef clip;
        bool active = false;
        bool loop = false;
        bool managed = false;
        bool music = false;
        float volume = 1.0f;
        float sourceVolume = 1.0f;
        float fadeIn = 0.0f;
        float elapsed = 0.0f;
        uint32_t owner = 0;
        int appliedVolume = -1;
    };
    float Effective(const Voice& v) const;
    void Apply(int i);
    void Free(int i);
    void Record(const AudioClipRef& clip, const PlayParams& p, bool played);

    bool open_ = false;
    bool heard_ = false;  // a real device, not SDL's dummy driver
    bool audioInit_ = false;
    int frequency_ = 44100;
    int channels_ = 2;
    int bytesPerSample_ = 2;
    int maxCopies_ = 6;
    float soundVolume_ = 1.0f;
    float playerSound_ = 1.0f;
    float playerMusic_ = 1.0f;
    bool silent_ = false;
    float musicVolume_ = 1.0f;
    uint32_t lastOwner_ = 0;
    std::array<Voice, kVoices> voices_{};
    std::unordered_map<std::string, AudioClipRef> clips_;
    std::vector<PlayRecord> history_;
};
