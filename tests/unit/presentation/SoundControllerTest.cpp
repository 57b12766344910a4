// The sound front: which source, volume and way of playing each named effect uses, the switch,
// the per-clip limit, the repeated sounds and the running sound's fade-out.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/object/GameObject.h"
#include "support/TestHarness.h"
#include "platform/object/World.h"
#include "presentation/SoundController.h"

namespace {

using Op = void (SoundController::*)();

// The harness takes this as a plain function pointer and calls it to get its modules. The vector
// is filled by push_back because an initializer list would have to copy its unique_ptrs, which
// cannot be copied.
std::vector<std::unique_ptr<EngineModule>> AudioOnly() {
    std::vector<std::unique_ptr<EngineModule>> m;
    m.push_back(std::make_unique<AudioModule>());
    return m;
}

// The shipped clip of a source: "Sounds/NN_…".
std::string ClipOf(int index) {
    // The position in this table is also the number in the clip's name and the index in
    // SoundAudioSources, so the order must not change. The index is not checked: it has to lie in
    // 0 to 36.
    static const std::array<const char*, 37> names = {"00_time_up_tick",        "01_boss_horn",
                                                      "02_button_click",        "03_button_disabled",
                                                      "04_upgrade_chime",       "05_cooldown_booster",
                                                      "06_diamond_sparkle",     "07_tank_fire",
                                                      "08_money_booster",       "09_run_complete_fanfare",
                                                      "10_speed_booster",       "11_coin_blip",
                                                      "12_time_warp",           "13_block_break",
                                                      "14_block_hit_tap",       "15_shell_whoosh",
                                                      "16_unlock_new_item",     "17_tank_engine_loop",
                                                      "18_tank_brake",          "19_item1_missile_hit",
                                                      "20_item2_cluster_hit",   "21_item3_bomb_hit",
                                                      "22_item4_napalm_hit",    "23_speed_booster_loop",
                                                      "24_item4_napalm_launch", "25_item_launch",
                                                      "26_item2_split",         "27_level_clear",
                                                      "28_pass_level",          "29_item1_launch",
                                                      "30_item3_bomb_drop",     "31_bonus_end",
                                                      "32_item5_rocket_hit",    "33_item5_rocket_launch",
                                                      "34_item6_heavy_hit",     "35_item6_shell_whistle",
                                                      "36_item7_beam_hum"};
    return std::string("Sounds/") + names[index];
}

// Builds a controller with all 37 sources on a harness that has just the audio module. AudioSystem
// is reached through a global Get(), so its history and volumes are shared between tests and are
// reset on both sides of each one. The sound pointer is borrowed and must not be used once h is
// gone.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestHarness::Options o;
        o.modules = &AudioOnly;
        h = std::make_unique<TestHarness>(std::move(o));
        // The reset comes before the volumes are set, so each test starts from full volume
        // whatever the previous one left behind.
        AudioSystem::Get().Reset();
        AudioSystem::Get().SetSoundVolume(1.0f);
        AudioSystem::Get().SetMusicVolume(1.0f);
        World& w = h->world();
        w.BeginBuild();
        GameObject* root = GameObject::Create("SoundController");
        sound = root->AddComponent<SoundController>();
        for (int i = 0; i < 37; ++i) {
            char name[16];
            // Two digits give names up to "Sound_36", eight characters and the terminator, well
            // inside the 16 bytes.
            std::snprintf(name, sizeof(name), "Sound_%02d", i);
            auto* source = GameObject::Create(name, root)->AddComponent<AudioSource>();
            // A fatal failure here leaves SetUp at once, and GoogleTest then skips the test body,
            // so no test runs with a partly filled list.
            ASSERT_TRUE(source->SetClipPath(ClipOf(i))) << ClipOf(i);
            // Appending in loop order makes the list index equal to the clip number; Playing(17)
            // relies on this to mean the engine loop.
            sound->SoundAudioSources.push_back(source);
        }
        w.EndBuild();
        h->RunFrame();
        // Set after the first frame, so the tests start with sound on whatever start-up did to the
        // flag. Clearing the history afterwards keeps any start-up play out of the counts.
        sound->isSoundEnable = true;
        AudioSystem::Get().ClearHistory();
    }
    void TearDown() override {
        AudioSystem::Get().Reset();
        h.reset();
    }
    // This is the live record, not a snapshot. A reference to one of its elements must not be used
    // after a further play or a reset, because a growing vector may move its elements.
    const std::vector<AudioSystem::PlayRecord>& history() { return AudioSystem::Get().History(); }
    bool Playing(int index) { return sound->SoundAudioSources[index]->isPlaying(); }

    std::unique_ptr<TestHarness> h;
    SoundController* sound = nullptr;
};

// One row of expectations: source indexes both SoundAudioSources and ClipOf. The volume is the one
// recorded for the play, which is separate from the source's own volume(): the engine loop is
// recorded at 0.7 while its source stays at 1.
struct OneShot {
    const char* name;
    Op op;
    int source;
    float volume;
    bool managed;
};

// Two rows may share a source, as PlaySoundUseItem4Launch and PlaySoundUseItem4 do with 24. The
// unmanaged plays are the hits of items 2, 3 and 4. Looped and repeated sounds, such as 17, 0 and
// 23, have tests of their own.
const OneShot kOneShots[] = {
    {"PlaySoundButtonDefault", &SoundController::PlaySoundButtonDefault, 2, 0.8f, true},
    {"PlaySoundTankFire", &SoundController::PlaySoundTankFire, 7, 0.15f, true},
    {"PlaySoundButtonUpgrade", &SoundController::PlaySoundButtonUpgrade, 4, 0.8f, true},
    {"PlaySoundReachLevel100", &SoundController::PlaySoundReachLevel100, 9, 1.0f, true},
    {"PlaySoundDiamond", &SoundController::PlaySoundDiamond, 6, 0.7f, true},
    {"PlaySoundBossFight", &SoundController::PlaySoundBossFight, 1, 1.0f, true},
    {"PlaySoundSpeedBooster", &SoundController::PlaySoundSpeedBooster, 10, 1.0f, true},
    {"PlaySoundTimeWarp", &SoundController::PlaySoundTimeWarp, 12, 1.0f, true},
    {"PlaySoundCooldown", &SoundController::PlaySoundCooldown, 5, 1.0f, true},
    {"PlaySoundMoneyBooster", &SoundController::PlaySoundMoneyBooster, 8, 1.0f, true},
    {"PlaySoundUnlockNewItem", &SoundController::PlaySoundUnlockNewItem, 16, 0.5f, true},
    {"PlaySoundEnemyDestroy", &SoundController::PlaySoundEnemyDestroy, 13, 1.0f, true},
    {"PlaySoundUseItem4Launch", &SoundController::PlaySoundUseItem4Launch, 24, 1.0f, true},
    {"PlaySoundUseItem1", &SoundController::PlaySoundUseItem1, 29, 1.0f, true},
    {"PlaySoundUseItem123", &SoundController::PlaySoundUseItem123, 25, 1.0f, true},
    {"PlaySoundEndBonus", &SoundController::PlaySoundEndBonus, 31, 1.0f, true},
    {"PlaySoundUseItem3", &SoundController::PlaySoundUseItem3, 30, 1.0f, true},
    {"PlaySoundUseItem4", &SoundController::PlaySoundUseItem4, 24, 1.0f, true},
    {"PlaySoundItem5Launch", &SoundController::PlaySoundItem5Launch, 33, 1.0f, true},
    {"PlaySoundItem5", &SoundController::PlaySoundItem5, 32, 1.0f, true},
    {"PlaySoundItem6Launch", &SoundController::PlaySoundItem6Launch, 35, 1.0f, true},
    {"PlaySoundItem6", &SoundController::PlaySoundItem6, 34, 1.0f, true},
    {"PlaySoundButtonDisable", &SoundController::PlaySoundButtonDisable, 3, 0.8f, true},
    {"PlaySoundBonusLevel", &SoundController::PlaySoundBonusLevel, 27, 1.0f, true},
    {"PlaySoundPassLevel", &SoundController::PlaySoundPassLevel, 28, 1.0f, true},
    {"PlaySoundItem1", &SoundController::PlaySoundItem1, 19, 1.0f, true},
    {"PlaySoundItem2", &SoundController::PlaySoundItem2, 20, 1.0f, false},
    {"PlaySoundItem2Split", &SoundController::PlaySoundItem2Split, 26, 1.0f, true},
    {"PlaySoundItem3", &SoundController::PlaySoundItem3, 21, 1.0f, false},
    {"PlaySoundItem4", &SoundController::PlaySoundItem4, 22, 1.0f, false},
};

// Every operation that starts a sound.
const Op kEveryPlay[] = {
    &SoundController::PlaySoundTankRunning,  &SoundController::PlaySoundSpeedBoosterUsing,
    &SoundController::PlaySoundItem7Firing,  &SoundController::PlaySoundTimeUp,
    &SoundController::_PlaySoundTimeUp,      &SoundController::_PlaySoundUsingSpeedBooster,
    &SoundController::_PlaySoundItem7Firing,
};

}  // namespace

TEST_F(SoundTest, EachEffectPlaysItsSourceAtItsVolumeAndWay) {
    for (const OneShot& s : kOneShots) {
        // Each row starts with an empty history, so the single record found below belongs to this
        // row's call.
        AudioSystem::Get().Reset();
        std::invoke(s.op, *sound);
        ASSERT_EQ(history().size(), 1u) << s.name;
        const AudioSystem::PlayRecord& r = history()[0];
        EXPECT_TRUE(r.played) << s.name;
        // The clip is matched as a substring, so the recorded name may carry more than the short
        // path, such as a file extension.
        EXPECT_NE(r.clip.find(ClipOf(s.source)), std::string::npos) << s.name << " played " << r.clip;
        EXPECT_FLOAT_EQ(r.volume, s.volume) << s.name;
        EXPECT_EQ(r.managed, s.managed) << s.name;
        EXPECT_FALSE(r.loop) << s.name;
    }
}

TEST_F(SoundTest, WithSoundOffNothingStarts) {
    sound->TurnOffSound();
    EXPECT_FALSE(sound->isSoundEnable);
    EXPECT_FLOAT_EQ(AudioSystem::Get().SoundVolume(), 0.0f);
    EXPECT_FLOAT_EQ(AudioSystem::Get().MusicVolume(), 0.0f);
    for (const OneShot& s : kOneShots) std::invoke(s.op, *sound);
    // The underscored operations are called directly as well, so the switch has to hold in them
    // and not just in the operations that start a repetition.
    for (Op op : kEveryPlay) std::invoke(op, *sound);
    h->RunSeconds(3.0);  // nothing repeats either
    // GoogleTest evaluates the streamed message only when the check fails, so history()[0] is
    // never read from an empty history.
    EXPECT_TRUE(history().empty()) << history().size() << " plays, the first " << history()[0].clip;

    sound->TurnOnSound();
    EXPECT_FLOAT_EQ(AudioSystem::Get().SoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(AudioSystem::Get().MusicVolume(), 1.0f);
    // No time passes between switching on and the count, so a pending repetition cannot add a
    // record and the one play is the diamond's.
    sound->PlaySoundDiamond();
    EXPECT_EQ(history().size(), 1u);
}

TEST_F(SoundTest, StopSoundTankRunningDoesNothingWhileSoundIsOff) {
    sound->PlaySoundTankRunning();
    ASSERT_TRUE(Playing(17));
    const AudioSystem::PlayRecord& r = history().back();
    EXPECT_TRUE(r.loop);
    EXPECT_TRUE(r.managed);
    EXPECT_FLOAT_EQ(r.volume, 0.7f);
    sound->TurnOffSound();
    sound->StopSoundTankRunning();
    // One second is twice the length of the fade, so a fade started by mistake would have ended
    // and stopped the source by now.
    h->RunSeconds(1.0);
    EXPECT_TRUE(Playing(17)) << "a running sound started while sound was on keeps running";
    // The source's volume is still full, which shows that no fade was begun.
    EXPECT_FLOAT_EQ(sound->SoundAudioSources[17]->volume(), 1.0f);
}

TEST_F(SoundTest, TheRunningSoundFadesOutInHalfASecond) {
    AudioSource* running = sound->SoundAudioSources[17];
    sound->PlaySoundTankRunning();
    h->RunFrame();
    sound->StopSoundTankRunning();
    // Half of the half-second fade: a linear fall from 1 gives 0.5. One frame of 1/60 s changes
    // the volume by about 0.033, so the tolerance allows for being a frame early or late.
    h->RunSeconds(0.25);
    EXPECT_TRUE(Playing(17));
    EXPECT_NEAR(running->volume(), 0.5f, 0.05f);
    // Brings the total to 0.6 s, safely past the end of the fade.
    h->RunSeconds(0.35);
    EXPECT_FALSE(Playing(17));
    // Without this restoration the next start of the engine loop would be silent, since the fade
    // lowers the volume of the source itself.
    EXPECT_FLOAT_EQ(running->volume(), 1.0f) << "the source gets its volume back";
}

TEST_F(SoundTest, AtMostSixCopiesOfOneClipPlayAtOnce) {
    for (int i = 0; i < 7; ++i) sound->PlaySoundEnemyDestroy();
    ASSERT_EQ(history().size(), 7u);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(history()[i].played) << i;
    // A refused play is still recorded, with played false. That is why seven records stand against
    // six copies playing.
    EXPECT_FALSE(history()[6].played);
    EXPECT_EQ(AudioSystem::Get().PlayingCount(sound->SoundAudioSources[13]->clip().get()), 6);
    // Once they have finished the clip plays again.
    h->RunSeconds(1.0);
    sound->PlaySoundEnemyDestroy();
    EXPECT_TRUE(history().back().played);
}

TEST_F(SoundTest, TheTimeUpTickStartsAtOnceAndRepeatsEverySecondUntilStopped) {
    const std::string tick = ClipOf(0);
    // Counts by clip name over the live history, so each call sees the plays made since the last
    // one.
    auto ticks = [&] {
        int n = 0;
        for (const auto& r : history())
            if (r.clip.find(tick) != std::string::npos) ++n;
        return n;
    };
    sound->PlaySoundTimeUp();
    h->RunFrame();
    EXPECT_EQ(ticks(), 1);
    // One tick at the start and one after each of the three seconds make four.
    h->RunSeconds(3.0);
    EXPECT_EQ(ticks(), 4);
    sound->StopInvokeSoundTimeUp();
    h->RunSeconds(3.0);
    EXPECT_EQ(ticks(), 4);
    // Stopping what does not run is harmless.
    sound->StopInvokeSoundTimeUp();
    // This repetition was never started, while the one above had already been stopped; both cases
    // must be accepted.
    sound->StopInvokeSoundItem7Firing();
}

TEST_F(SoundTest, TheSpeedBoosterSoundRepeatsAtItsClipLengthAndKeepsGoingSilentlyWhileOff) {
    const float length = sound->SoundAudioSources[23]->clipLength();
    // The steps below are multiples of the clip length, so a clip without a usable length would
    // make the counts meaningless. The length must also exceed the 0.05 s of slack added next.
    ASSERT_GT(length, 0.1f);
    sound->PlaySoundSpeedBoosterUsing();
    // Plays fall at 0, 1, 2 and 3 lengths, which makes four. The slack lets the last one land
    // despite frame rounding.
    h->RunSeconds(length * 3.0 + 0.05);
    EXPECT_EQ(history().size(), 4u);
    sound->TurnOffSound();
    // The repetitions due at 4 and 5 lengths pass without a record. The one at 6 lengths comes
    // after sound is back on and is the fifth play.
    h->RunSeconds(length * 2.0);
    EXPECT_EQ(history().size(), 4u);
    sound->TurnOnSound();
    h->RunSeconds(length);
    EXPECT_EQ(history().size(), 5u) << "the repetition survived the switch";
    sound->StopSoundSpeedBoosterUsing();
    h->RunSeconds(length * 2.0);
    EXPECT_EQ(history().size(), 5u);
}

TEST_F(SoundTest, TheHeavyShellWhistleStopsOnItsSourceOnly) {
    sound->PlaySoundItem6Launch();
    sound->PlaySoundItem6();
    ASSERT_TRUE(Playing(35));
    // Both sounds of item 6 are running here, so a stop that reached beyond source 35 would also
    // silence the hit on 34.
    sound->StopSoundItem6Launch();
    EXPECT_FALSE(Playing(35));
    EXPECT_TRUE(Playing(34));
}
