// The sound layer: the per-clip limit, what plays and for how long, the volumes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"

namespace {

// A mono 16-bit WAV of `seconds` of a quiet tone.
std::string WriteWav(const std::string& name, float seconds) {
    // One file per process: ctest runs the tests of this file side by side.
    auto path = (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + name)).string();
    const uint32_t rate = 22050;
    const uint32_t samples = static_cast<uint32_t>(rate * seconds);
    std::vector<int16_t> data(samples);
    for (uint32_t i = 0; i < samples; ++i) data[i] = static_cast<int16_t>((i % 50) * 40 - 1000);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    out.write(reinterpret_cast<const char*>(data.data()), samples * 2);
    return path;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AudioSystem::Get().Open(true));
        AudioSystem::Get().Reset();
        clip = AudioSystem::Get().Load(WriteWav("ib_audio_test_1s.wav", 1.0f));
        ASSERT_NE(clip, nullptr);
    }
    void TearDown() override {
        AudioSystem::Get().Reset();
        if (clip) std::filesystem::remove(clip->Path());
    }
    AudioClipRef clip;
};

TEST_F(AudioTest, ClipLengthComesFromTheFileAndTheDummyDriverDecodesNothing) {
    EXPECT_NEAR(clip->Length(), 1.0f, 0.01f);
    // Nobody hears the dummy driver: the sound plays (and is counted) without being decoded.
    AudioSystem::Get().Play(clip, AudioSystem::PlayParams{});
    EXPECT_EQ(AudioSystem::Get().PlayingCount(clip.get()), 1);
    EXPECT_EQ(clip->Chunk(), nullptr);
}

TEST_F(AudioTest, ManagedOneShotsStopAtSixCopiesOfAClip) {
    AudioSystem& a = AudioSystem::Get();
    a.SetMaxCopiesPerClip(6);
    AudioSystem::PlayParams p;
    p.managed = true;
    for (int i = 0; i < 7; ++i) a.Play(clip, p);
    EXPECT_EQ(a.PlayingCount(clip.get()), 6);
    ASSERT_EQ(a.History().size(), 7u);
    EXPECT_TRUE(a.History()[5].played);
    EXPECT_FALSE(a.History()[6].played);

    // Direct plays of a source are not the library's and are not limited.
    AudioSystem::PlayParams direct;
    EXPECT_GE(a.Play(clip, direct), 0);
    EXPECT_EQ(a.PlayingCount(clip.get()), 7);

    // Once the copies have played out (game frames, not wall time), there is room again.
    a.Update(0.5f);
    EXPECT_EQ(a.PlayingCount(clip.get()), 7);
    a.Update(0.6f);
    EXPECT_EQ(a.PlayingCount(clip.get()), 0);
    EXPECT_GE(a.Play(clip, p), 0);
}

TEST_F(AudioTest, VolumesMultiplyAndLoopsFadeIn) {
    AudioSystem& a = AudioSystem::Get();
    AudioSystem::PlayParams loop;
    loop.managed = true;
    loop.loop = true;
    loop.volume = 0.7f;
    loop.fadeIn = 0.3f;
    loop.owner = a.NewOwnerId();
    int v = a.Play(clip, loop);
    ASSERT_GE(v, 0);
    EXPECT_NEAR(a.VoiceVolume(v), 0.0f, 1e-4f);
    a.Update(0.15f);
    EXPECT_NEAR(a.VoiceVolume(v), 0.35f, 1e-3f);
    a.Update(0.3f);
    EXPECT_NEAR(a.VoiceVolume(v), 0.7f, 1e-3f);
    a.Update(5.0f);  // a loop never runs out
    EXPECT_TRUE(a.OwnerPlaying(loop.owner));

    a.SetOwnerVolume(loop.owner, 0.5f);  // a fade-out lowering the source's volume
    EXPECT_NEAR(a.VoiceVolume(v), 0.35f, 1e-3f);
    a.SetSoundVolume(0.0f);  // sound switched off: silenced, still playing
    EXPECT_NEAR(a.VoiceVolume(v), 0.0f, 1e-4f);
    EXPECT_TRUE(a.OwnerPlaying(loop.owner));
    a.SetSoundVolume(1.0f);

    AudioSystem::PlayParams direct;
    direct.volume = 0.8f;
    int d = a.Play(clip, direct);
    a.SetSoundVolume(0.0f);
    EXPECT_NEAR(a.VoiceVolume(d), 0.8f, 1e-3f) << "direct plays ignore the library's volume";

    a.StopOwner(loop.owner);
    EXPECT_FALSE(a.OwnerPlaying(loop.owner));
}

TEST_F(AudioTest, AudioSourceStopEndsEverythingItStarted) {
    Engine engine(EngineConfig{});
    GameObject* o = GameObject::Create("Speaker");
    auto* src = o->AddComponent<AudioSource>();
    src->SetClip(clip);
    EXPECT_NEAR(src->clipLength(), 1.0f, 0.01f);
    src->PlayManaged(1.0f);
    src->PlayOneShot(0.5f);
    src->PlayManagedLoop(0.7f, 0.3f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(AudioSystem::Get().PlayingCount(clip.get()), 3);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(AudioSystem::Get().PlayingCount(clip.get()), 0);

    // The account advances with the frames, headless too.
    src->Play();
    for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60.0);
    EXPECT_TRUE(src->isPlaying());
    for (int i = 0; i < 35; ++i) engine.Step(1.0 / 60.0);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, MissingClipIsAnErrorNotACrash) {
    EXPECT_EQ(AudioSystem::Get().Load("/nonexistent/clip.wav"), nullptr);
    AudioSystem::PlayParams p;
    EXPECT_EQ(AudioSystem::Get().Play(nullptr, p), -1);
}

}  // namespace
