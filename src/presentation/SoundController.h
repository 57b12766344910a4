#pragma once

#include <vector>

#include "platform/object/SceneInstance.h"

class AudioSource;

// The single front for sound effects: every named effect maps to one numbered source of the
// scene, a volume and a way of playing (a managed one-shot through the sound library, a direct
// play of the source, the running loop, or a repetition). While sound is switched off no effect
// starts. The controller's object survives scene changes.
class SoundController : public SceneInstance<SoundController> {
public:
    // Sources on its own object, gone only with it: plain pointers.
    std::vector<AudioSource*> SoundAudioSources;  // index 0 .. 36, each with its clip
    std::vector<AudioSource*> MusicAudioSources;
    bool isSoundEnable = false;  // set from the saved setting at start-up

    // The sound library's limit of simultaneous copies of one clip.
    static constexpr int kMaxCopiesPerClip = 6;

    void PlaySoundButtonDefault();
    void PlaySoundTankFire();
    void PlaySoundButtonUpgrade();
    void PlaySoundReachLevel100();
    void PlaySoundDiamond();
    void PlaySoundBossFight();
    void PlaySoundSpeedBooster();
    void PlaySoundTimeWarp();
    void PlaySoundCooldown();
    void PlaySoundMoneyBooster();
    void PlaySoundUnlockNewItem();
    void PlaySoundEnemyDestroy();
    void PlaySoundUseItem4Launch();
    void PlaySoundUseItem1();
    void PlaySoundUseItem123();
    void PlaySoundEndBonus();
    void PlaySoundUseItem3();
    void PlaySoundUseItem4();
    void PlaySoundItem5Launch();
    void PlaySoundItem5();
    void PlaySoundItem6Launch();
    void StopSoundItem6Launch();
    void PlaySoundItem6();
    void PlaySoundButtonDisable();
    void PlaySoundBonusLevel();
    void PlaySoundPassLevel();
    void PlaySoundItem1();
    void PlaySoundItem2();
    void PlaySoundItem2Split();
    void PlaySoundItem3();
    void PlaySoundItem4();
    void PlaySoundTankRunning();
    void StopSoundTankRunning();
    void PlaySoundSpeedBoosterUsing();
    void StopSoundSpeedBoosterUsing();
    void StopInvokeSoundUsingSpeedBooster();
    void PlaySoundItem7Firing();
    void StopInvokeSoundItem7Firing();
    void PlaySoundTimeUp();
    void StopInvokeSoundTimeUp();
    void TurnOffSound();
    void TurnOnSound();
    bool CheckSoundEnable() const;

    // The one-source plays the repetitions call.
    void _PlaySoundTimeUp();
    void _PlaySoundUsingSpeedBooster();
    void _PlaySoundItem7Firing();

    // Lowers the source's volume to silence at twice the frame time per frame, then stops it
    // and restores its volume. FadeTime is not used.
    static Routine FadeOut(AudioSource* audioSource, float FadeTime);

    void Awake() override;
    void Start() override;

private:
    void PlaySound(int index, float volume);
    void _PlaySound(int index, float volume);
    void PlayLoopSound(int index, float volume);
    void StopSound(int index);
};
