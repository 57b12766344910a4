// The 37 sound clips (one per audio source of the sound controller) must be 44.1 kHz mono
// 16-bit PCM, normalised without clipping and silent at both ends; the clips the game plays
// back to back must also join without a step.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ClipSpec {
    int source;
    const char* file;
    bool loop;  // repeated back to back by the game, so its end must meet its start
};

// The file of every audio source index; the sound controller refers to them by these paths.
const ClipSpec kClips[] = {
    {0, "00_time_up_tick.wav", false},         {1, "01_boss_horn.wav", false},
    {2, "02_button_click.wav", false},         {3, "03_button_disabled.wav", false},
    {4, "04_upgrade_chime.wav", false},        {5, "05_cooldown_booster.wav", false},
    {6, "06_diamond_sparkle.wav", false},      {7, "07_tank_fire.wav", false},
    {8, "08_money_booster.wav", false},        {9, "09_run_complete_fanfare.wav", false},
    {10, "10_speed_booster.wav", false},       {11, "11_coin_blip.wav", false},
    {12, "12_time_warp.wav", false},           {13, "13_block_break.wav", false},
    {14, "14_block_hit_tap.wav", false},       {15, "15_shell_whoosh.wav", false},
    {16, "16_unlock_new_item.wav", false},     {17, "17_tank_engine_loop.wav", true},
    {18, "18_tank_brake.wav", false},          {19, "19_item1_missile_hit.wav", false},
    {20, "20_item2_cluster_hit.wav", false},   {21, "21_item3_bomb_hit.wav", false},
    {22, "22_item4_napalm_hit.wav", false},    {23, "23_speed_booster_loop.wav", true},
    {24, "24_item4_napalm_launch.wav", false}, {25, "25_item_launch.wav", false},
    {26, "26_item2_split.wav", false},         {27, "27_level_clear.wav", false},
    {28, "28_pass_level.wav", false},          {29, "29_item1_launch.wav", false},
    {30, "30_item3_bomb_drop.wav", false},     {31, "31_bonus_end.wav", false},
    {32, "32_item5_rocket_hit.wav", false},    {33, "33_item5_rocket_launch.wav", false},
    {34, "34_item6_heavy_hit.wav", false},     {35, "35_item6_shell_whistle.wav", false},
    {36, "36_item7_beam_hum.wav", true},
};

fs::path SoundsDir() { return fs::path(IB_SOURCE_ASSETS) / "Sounds"; }

struct Wav {
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
    std::vector<int16_t> samples;
};

uint32_t U32(const char* p) {
    return static_cast<uint32_t>(static_cast<unsigned char>(p[0])) |
           static_cast<uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(p[2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(p[3])) << 24;
}
uint16_t U16(const char* p) {
    return static_cast<uint16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
}

// Reads a RIFF/WAVE file chunk by chunk; false with a reason when it is not one.
bool ReadWav(const fs::path& path, Wav& wav, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return false;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFmt = false, haveData = false;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const char* chunk = bytes.data() + pos;
        const uint32_t size = U32(chunk + 4);
        if (pos + 8 + size > bytes.size()) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        const char* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            wav.format = U16(body);
            wav.channels = U16(body + 2);
            wav.rate = U32(body + 4);
            wav.bits = U16(body + 14);
            haveFmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            wav.samples.resize(size / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i) wav.samples[i] = static_cast<int16_t>(U16(body + 2 * i));
            haveData = true;
        }
        pos += 8 + size + (size & 1);
    }
    if (!haveFmt || !haveData) {
        error = "no fmt or no data chunk";
        return false;
    }
    return true;
}

double Dbfs(int peak) { return 20.0 * std::log10(std::max(1, peak) / 32768.0); }

class SoundClip : public testing::TestWithParam<ClipSpec> {};

TEST_P(SoundClip, IsCleanMonoPcm) {
    const ClipSpec& wanted = GetParam();
    const fs::path path = SoundsDir() / wanted.file;
    Wav wav;
    std::string error;
    ASSERT_TRUE(ReadWav(path, wav, error)) << path << ": " << error;

    EXPECT_EQ(wav.format, 1) << "not PCM";
    EXPECT_EQ(wav.channels, 1) << "not mono";
    EXPECT_EQ(wav.rate, 44100u);
    EXPECT_EQ(wav.bits, 16);
    const auto& s = wav.samples;
    ASSERT_GT(s.size(), 44100u / 50) << "shorter than 20 ms";
    EXPECT_LT(s.size(), 44100u * 3) << "longer than 3 s";

    int peak = 0;
    double sum = 0;
    int maxStep = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
        sum += s[i];
        if (i > 0) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
    }
    // Normalised near -1 dBFS and never touching full scale.
    EXPECT_LT(peak, 32767) << "clips";
    EXPECT_LE(Dbfs(peak), -0.5);
    EXPECT_GE(Dbfs(peak), -3.0) << "not normalised";
    EXPECT_LT(std::abs(sum / static_cast<double>(s.size())), 32768 * 0.005) << "DC offset";

    // Both ends within 1 % of full scale, so starting or stopping the clip does not click.
    const int nearZero = 328;
    EXPECT_LE(std::abs(static_cast<int>(s.front())), nearZero) << "starts with a step";
    EXPECT_LE(std::abs(static_cast<int>(s.back())), nearZero) << "ends with a step";

    if (wanted.loop) {
        // The seam, last sample to first, is no bigger a step than the clip takes anywhere else.
        EXPECT_LE(std::abs(s.front() - s.back()), maxStep) << "the loop seam is a click";
        // And the clip is not faded at its ends: a loop has to keep its level across the seam.
        auto rms = [&](size_t from, size_t count) {
            double e = 0;
            for (size_t i = from; i < from + count; ++i) e += static_cast<double>(s[i]) * s[i];
            return std::sqrt(e / static_cast<double>(count));
        };
        const size_t win = 441;  // 10 ms
        const double whole = rms(0, s.size());
        EXPECT_GT(rms(0, win), whole * 0.2) << "the loop fades in";
        EXPECT_GT(rms(s.size() - win, win), whole * 0.2) << "the loop fades out";
    }
}

INSTANTIATE_TEST_SUITE_P(AllSources, SoundClip, testing::ValuesIn(kClips),
                         [](const testing::TestParamInfo<ClipSpec>& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.size() - 4);  // no ".wav"
                         });

TEST(SoundFolder, HoldsOneClipPerSourceAndStaysSmall) {
    ASSERT_TRUE(fs::is_directory(SoundsDir())) << SoundsDir();
    std::vector<std::string> expected, found;
    for (size_t i = 0; i < std::size(kClips); ++i) {
        EXPECT_EQ(kClips[i].source, static_cast<int>(i)) << "the table skips a source";
        expected.push_back(kClips[i].file);
    }
    uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(SoundsDir())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".wav") continue;
        found.push_back(entry.path().filename().string());
        total += entry.file_size();
    }
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
    EXPECT_EQ(expected.size(), 37u);
    EXPECT_LT(total, 4u * 1024 * 1024) << "the clips together take " << total << " bytes";
}

}  // namespace
