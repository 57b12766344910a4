#include "presentation/SoundController.h"

#include "flow/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/object/Handle.h"
#include "platform/frame/Log.h"
#include "platform/frame/Time.h"
#include "platform/object/World.h"

namespace {
// Sources of the effects with a behaviour of their own.
constexpr int kTimeUp = 0;
constexpr int kTankRunning = 17;
constexpr int kSpeedBoosterUsing = 23;
constexpr int kItem6Launch = 35;
constexpr int kItem7Firing = 36;
constexpr float kRunningFadeIn = 0.3f;
}  // namespace

// Keeps the object, and with it any repetition or fade in progress, across scene loads.
void SoundController::Awake() { DontDestroyOnLoad(&gameObject()); }

void SoundController::Start() { AudioSystem::Get().SetMaxCopiesPerClip(kMaxCopiesPerClip); }

// --- Primitives ----------------------------------------------------------------------------------

void SoundController::PlaySound(int index, float volume) {
    // This check also covers every tick of a repetition: one started earlier goes quiet while
    // sound is off and is heard again once sound is back on, without being restarted.
    if (!isSoundEnable) return;
    // The index is not range-checked, so the scene must fill the list up to the highest number
    // used here, 36, with no null entries among those played.
    SoundAudioSources[index]->PlayManaged(volume);
}

// The direct way of playing, used for sources 20, 21 and 22; the other one-shot effects go through
// PlayManaged.
void SoundController::_PlaySound(int index, float volume) {
    if (!isSoundEnable) return;
    SoundAudioSources[index]->PlayOneShot(volume);
}

void SoundController::PlayLoopSound(int index, float volume) {
    if (!isSoundEnable) return;
    AudioSource* source = SoundAudioSources[index];
    source->SetVolume(volume);
    source->PlayManagedLoop(1.0f, 0.0f);
}

// Not guarded by isSoundEnable, so a sound that began before the switch went off can still be
// stopped.
void SoundController::StopSound(int index) { SoundAudioSources[index]->Stop(); }

// --- Named effects -------------------------------------------------------------------------------

void SoundController::PlaySoundButtonDefault() { PlaySound(2, 0.8f); }
void SoundController::PlaySoundTankFire() { PlaySound(7, 0.15f); }
void SoundController::PlaySoundButtonUpgrade() { PlaySound(4, 0.8f); }
void SoundController::PlaySoundReachLevel100() { PlaySound(9, 1.0f); }
void SoundController::PlaySoundDiamond() { PlaySound(6, 0.7f); }
void SoundController::PlaySoundBossFight() { PlaySound(1, 1.0f); }
void SoundController::PlaySoundSpeedBooster() { PlaySound(10, 1.0f); }
void SoundController::PlaySoundTimeWarp() { PlaySound(12, 1.0f); }
void SoundController::PlaySoundCooldown() { PlaySound(5, 1.0f); }
void SoundController::PlaySoundMoneyBooster() { PlaySound(8, 1.0f); }
void SoundController::PlaySoundUnlockNewItem() { PlaySound(16, 0.5f); }
void SoundController::PlaySoundEnemyDestroy() { PlaySound(13, 1.0f); }
void SoundController::PlaySoundUseItem4Launch() { PlaySound(24, 1.0f); }
void SoundController::PlaySoundUseItem1() { PlaySound(29, 1.0f); }
void SoundController::PlaySoundUseItem123() { PlaySound(25, 1.0f); }
void SoundController::PlaySoundEndBonus() { PlaySound(31, 1.0f); }
void SoundController::PlaySoundUseItem3() { PlaySound(30, 1.0f); }
void SoundController::PlaySoundUseItem4() { PlaySound(24, 1.0f); }
void SoundController::PlaySoundItem5Launch() { PlaySound(33, 1.0f); }
void SoundController::PlaySoundItem5() { PlaySound(32, 1.0f); }
void SoundController::PlaySoundItem6Launch() { PlaySound(kItem6Launch, 1.0f); }
void SoundController::StopSoundItem6Launch() { StopSound(kItem6Launch); }
void SoundController::PlaySoundItem6() { PlaySound(34, 1.0f); }
void SoundController::PlaySoundButtonDisable() { PlaySound(3, 0.8f); }
void SoundController::PlaySoundBonusLevel() { PlaySound(27, 1.0f); }
void SoundController::PlaySoundPassLevel() { PlaySound(28, 1.0f); }
void SoundController::PlaySoundItem1() { PlaySound(19, 1.0f); }
void SoundController::PlaySoundItem2() { _PlaySound(20, 1.0f); }
void SoundController::PlaySoundItem2Split() { PlaySound(26, 1.0f); }
void SoundController::PlaySoundItem3() { _PlaySound(21, 1.0f); }
void SoundController::PlaySoundItem4() { _PlaySound(22, 1.0f); }

void SoundController::PlaySoundTankRunning() {
    if (!isSoundEnable) return;
    // Loops at volume 0.7 after a 0.3 s fade-in; StopSoundTankRunning is its counterpart.
    SoundAudioSources[kTankRunning]->PlayManagedLoop(0.7f, kRunningFadeIn);
}

void SoundController::StopSoundTankRunning() {
    if (!isSoundEnable) return;
    StartCoroutine(FadeOut(SoundAudioSources[kTankRunning], 0.5f), "FadeOut");
}

// --- Repeated effects ----------------------------------------------------------------------------

void SoundController::_PlaySoundTimeUp() { PlaySound(kTimeUp, 1.0f); }
// The repeated plays are separate methods without parameters because InvokeRepeating and
// CancelInvoke identify a repetition by its member function.
void SoundController::_PlaySoundUsingSpeedBooster() { PlaySound(kSpeedBoosterUsing, 1.0f); }
void SoundController::_PlaySoundItem7Firing() { PlaySound(kItem7Firing, 1.0f); }

void SoundController::PlaySoundTimeUp() {
    if (!isSoundEnable) return;
    // The first play comes at once and the next ones a second apart, until StopInvokeSoundTimeUp.
    InvokeRepeating(&SoundController::_PlaySoundTimeUp, 0.0, 1.0);
}

void SoundController::StopInvokeSoundTimeUp() { CancelInvoke(&SoundController::_PlaySoundTimeUp); }

void SoundController::PlaySoundSpeedBoosterUsing() {
    if (!isSoundEnable) return;
    // The clip's own length is the period, so plays follow end to end: a 1.5 s clip starts at 0,
    // 1.5 and 3 s.
    InvokeRepeating(&SoundController::_PlaySoundUsingSpeedBooster, 0.0,
                    SoundAudioSources[kSpeedBoosterUsing]->clipLength());
}

void SoundController::StopSoundSpeedBoosterUsing() { StopInvokeSoundUsingSpeedBooster(); }

void SoundController::StopInvokeSoundUsingSpeedBooster() {
    CancelInvoke(&SoundController::_PlaySoundUsingSpeedBooster);
}

void SoundController::PlaySoundItem7Firing() {
    if (!isSoundEnable) return;
    InvokeRepeating(&SoundController::_PlaySoundItem7Firing, 0.0, SoundAudioSources[kItem7Firing]->clipLength());
}

// Like the other cancels it ignores isSoundEnable, so a repetition can be ended while sound is
// off.
void SoundController::StopInvokeSoundItem7Firing() { CancelInvoke(&SoundController::_PlaySoundItem7Firing); }

// --- Switch --------------------------------------------------------------------------------------

void SoundController::TurnOffSound() {
    // Sources already playing are not stopped, only turned down to zero; the flag below keeps new
    // ones from starting.
    AudioSystem::Get().SetMusicVolume(0.0f);
    AudioSystem::Get().SetSoundVolume(0.0f);
    isSoundEnable = false;
}

void SoundController::TurnOnSound() {
    AudioSystem::Get().SetMusicVolume(1.0f);
    AudioSystem::Get().SetSoundVolume(1.0f);
    isSoundEnable = true;
}

// Reads the game's own setting rather than isSoundEnable, and answers false while there is no
// GameController.
bool SoundController::CheckSoundEnable() const {
    return GameController::instance && GameController::instance->game.Check_sound_enable();
}

// --- Fade-out ------------------------------------------------------------------------------------

Routine SoundController::FadeOut(AudioSource* audioSource, float FadeTime) {
    Log::Debug("FadeOut");
    // The fade spans many frames, in which the source may be destroyed; the handle is asked again
    // after each wait instead of keeping the raw pointer.
    Handle<AudioSource> source(audioSource);
    if (!source) co_return;
    const float startVolume = source->volume();
    float t = startVolume;
    while (true) {
        AudioSource* s = source.Get();
        if (!s) co_return;
        if (t > 0.0f) {
            // The volume falls by 2 per second, so the length depends on where it starts: from 0.7
            // at 0.02 s a frame it loses 0.04 each time and is used up after 18 frames, about 0.36
            // s.
            t -= 2.0f * Time::deltaTime();
            s->SetVolume(t);
            co_await NextFrame();
        } else {
            // Stop comes before the volume is restored; the other way round, the sound would jump
            // back to full level before ending.
            s->Stop();
            s->SetVolume(startVolume);
            co_return;
        }
    }
}
