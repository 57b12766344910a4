#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t kHistoryLimit = 4096;
}

AudioSystem& AudioSystem::Get() {
    static AudioSystem system;
    return system;
}

bool AudioSystem::Open(bool headless) {
    if (open_) return true;
    // Headless, or a window on SDL's dummy video driver (a server, a benchmark): nobody listens,
    // so the dummy audio driver at once, without first trying every real one (tens of ms when
    // the machine has no sound card). SDL_AUDIODRIVER in the environment still wins.
    const char* video = SDL_GetCurrentVideoDriver();
    const bool silent = headless || (video && std::strcmp(video, "dummy") == 0);
    if (silent) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    auto tryOpen = [&]() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    };
    bool ok = tryOpen();
    if (!ok && !silent) {
        // No sound card (a server, a container): play into the dummy driver so
        // that the game behaves the same, silently.
        SDL_Log("no audio device (%s); sound is silent", SDL_GetError());
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ok = tryOpen();
    }
    if (!ok) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "cannot open audio: %s", Mix_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    audioInit_ = true;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency_, &format, &channels_);
    bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
    if (bytesPerSample_ <= 0) bytesPerSample_ = 2;
    if (channels_ <= 0) channels_ = 2;
    Mix_AllocateChannels(kVoices);
    // On the dummy driver nothing is heard: sounds are counted, never decoded.
    const char* driver = SDL_GetCurrentAudioDriver();
    heard_ = driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "disk") != 0;
    open_ = true;
    return true;
}

void AudioSystem::Close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& v : voices_) v = Voice{};
    clips_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInit_ = false;
    open_ = false;
}

AudioClipRef AudioSystem::Load(const std::string& file) {
    if (auto it = clips_.find(file); it != clips_.end()) return it->second;
    if (!open_) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "cannot load sound %s: audio is not open", file.c_str());
        return nullptr;
    }
    // A WAV's length is in its header and data size; the sound is decoded when it first plays.
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    float length = 0.0f;
    Mix_Chunk* chunk = nullptr;
    if (SDL_LoadWAV(file.c_str(), &wav, &data, &bytes)) {
        const float bytesPerSecond = static_cast<float>(wav.freq) * wav.channels * (SDL_AUDIO_BITSIZE(wav.format) / 8);
        length = bytesPerSecond > 0 ? static_cast<float>(bytes) / bytesPerSecond : 0.0f;
        SDL_FreeWAV(data);
    } else {
        chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) {
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "cannot load sound %s: %s", file.c_str(), Mix_GetError());
            return nullptr;
        }
        const float bytesPerSecond = static_cast<float>(frequency_) * channels_ * bytesPerSample_;
        length = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0.0f;
        if (!heard_) {
            Mix_FreeChunk(chunk);
            chunk = nullptr;
        }
    }
    auto clip = std::make_shared<AudioClip>(file, chunk, length);
    clips_.emplace(file, clip);
    return clip;
}

float AudioSystem::Effective(const Voice& v) const {
    float vol = v.volume * v.sourceVolume;
    if (v.managed) vol *= v.music ? musicVolume_ : soundVolume_;
    vol *= v.music ? playerMusic_ : playerSound_;
    if (v.fadeIn > 0 && v.elapsed < v.fadeIn) vol *= v.elapsed / v.fadeIn;
    if (silent_) vol = 0.0f;
    return std::clamp(vol, 0.0f, 1.0f);
}

void AudioSystem::Apply(int i) {
    Voice& v = voices_[i];
    int mix = static_cast<int>(Effective(v) * MIX_MAX_VOLUME + 0.5f);
    if (mix != v.appliedVolume) {
        Mix_Volume(i, mix);
        v.appliedVolume = mix;
    }
}

void AudioSystem::Free(int i) {
    if (open_) Mix_HaltChannel(i);
    voices_[i] = Voice{};
}

AudioSystem::ClipPath::ClipPath(std::string_view path)
    : length_(static_cast<std::uint8_t>(std::min(path.size(), text_.size()))) {
    std::copy_n(path.data(), length_, text_.data());
}

void AudioSystem::Record(const AudioClipRef& clip, const PlayParams& p, bool played) {
    if (history_.size() >= kHistoryLimit) history_.erase(history_.begin(), history_.begin() + kHistoryLimit / 2);
    PlayRecord r{};
    if (clip) r.clip = ClipPath(clip->Path());
    r.volume = p.volume;
    r.loop = p.loop;
    r.managed = p.managed;
    r.played = played;
    r.owner = p.owner;
    history_.push_back(r);
}

int AudioSystem::Play(const AudioClipRef& clip, const PlayParams& p) {
    if (!clip || !open_) {
        Record(clip, p, false);
        return -1;
    }
    if (p.managed && PlayingCount(clip.get()) >= maxCopies_) {
        Record(clip, p, false);
        return -1;
    }
    int slot = -1;
    for (int i = 0; i < kVoices; ++i) {
        if (!voices_[i].active) {
            slot = i;
            break;
        }
    }
    if (slot < 0) {
        Record(clip, p, false);
        return -1;
    }
    Voice& v = voices_[slot];
    v.clip = clip;
    v.active = true;
    v.loop = p.loop;
    v.managed = p.managed;
    v.music = p.music;
    v.volume = p.volume;
    v.sourceVolume = p.sourceVolume;
    v.fadeIn = p.fadeIn;
    v.elapsed = 0;
    v.owner = p.owner;
    v.appliedVolume = -1;
    Apply(slot);
    if (heard_ && !clip->Chunk()) {
        clip->Keep(Mix_LoadWAV(clip->Path().c_str()));
        if (!clip->Chunk()) SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "cannot decode sound %s: %s", clip->Path().c_str(), Mix_GetError());
    }
    if (clip->Chunk()) Mix_PlayChannelTimed(slot, clip->Chunk(), p.loop ? -1 : 0, -1);
    Record(clip, p, true);
    return slot;
}

void AudioSystem::StopVoice(int voice) {
    if (voice >= 0 && voice < kVoices && voices_[voice].active) Free(voice);
}

void AudioSystem::StopOwner(uint32_t owner) {
    if (owner == 0) return;
    for (int i = 0; i < kVoices; ++i) {
        if (voices_[i].active && voices_[i].owner == owner) Free(i);
    }
}

bool AudioSystem::OwnerPlaying(uint32_t owner) const {
    if (owner == 0) return false;
    for (const auto& v : voices_) {
        if (v.active && v.owner == owner) return true;
    }
    return false;
}

void AudioSystem::SetOwnerVolume(uint32_t owner, float volume) {
    if (owner == 0) return;
    for (int i = 0; i < kVoices; ++i) {
        if (voices_[i].active && voices_[i].owner == owner) {
            voices_[i].sourceVolume = volume;
            Apply(i);
        }
    }
}

void AudioSystem::SetSoundVolume(float v) {
    soundVolume_ = std::clamp(v, 0.0f, 1.0f);
    for (int i = 0; i < kVoices; ++i) {
        if (voices_[i].active) Apply(i);
    }
}

void AudioSystem::SetPlayerVolumes(float sound, float music) {
    playerSound_ = std::clamp(sound, 0.0f, 1.0f);
    playerMusic_ = std::clamp(music, 0.0f, 1.0f);
    for (int i = 0; i < kVoices; ++i) {
        if (voices_[i].active) Apply(i);
    }
}

void AudioSystem::SetMusicVolume(float v) {
    musicVolume_ = std::clamp(v, 0.0f, 1.0f);
    for (int i = 0; i < kVoices; ++i) {
        if (voices_[i].active) Apply(i);
    }
}

void AudioSystem::Update(float seconds) {
    if (seconds < 0) seconds = 0;
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices_[i];
        if (!v.active) continue;
        v.elapsed += seconds;
        if (!v.loop && v.elapsed >= v.clip->Length()) {
            Free(i);
            continue;
        }
        if (v.fadeIn > 0) Apply(i);
    }
}

void AudioSystem::SetSilent(bool silent) {
    silent_ = silent;
    for (int i = 0; i < kVoices; ++i) {
        if (voices_[i].active) Apply(i);
    }
}

void AudioSystem::Pause(bool paused) {
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

int AudioSystem::PlayingCount(const AudioClip* clip) const {
    int n = 0;
    for (const auto& v : voices_) {
        if (v.active && v.clip.get() == clip) ++n;
    }
    return n;
}

int AudioSystem::PlayingCount(const std::string& path) const {
    int n = 0;
    for (const auto& v : voices_) {
        if (v.active && v.clip->Path() == path) ++n;
    }
    return n;
}

int AudioSystem::ActiveVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

float AudioSystem::VoiceVolume(int voice) const {
    if (voice < 0 || voice >= kVoices || !voices_[voice].active) return -1.0f;
    return Effective(voices_[voice]);
}

void AudioSystem::Reset() {
    for (int i = 0; i < kVoices; ++i) {
        if (voices_[i].active) Free(i);
    }
    history_.clear();
    soundVolume_ = musicVolume_ = 1.0f;
    playerSound_ = playerMusic_ = 1.0f;
    silent_ = false;
    maxCopies_ = 6;
}
