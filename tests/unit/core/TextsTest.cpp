// The English set: the extras' texts and the game's own labels as the screen shows them.
#include "core/Texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The chosen language is shared by the whole process. Restoring it in the destructor puts Chinese
// back even when a failed assertion leaves the test early, so later tests still start from the
// default.
struct EnglishForTheTest {
    EnglishForTheTest() { Texts::SetLanguage(Texts::Language::English); }
    ~EnglishForTheTest() { Texts::SetLanguage(Texts::Language::Chinese); }
};

TEST(Texts, TheGameLabelsShowInEnglishOnlyWhenChosen) {
    EXPECT_EQ(Texts::Display("关卡 12"), "关卡 12") << "Chinese, the default, is left alone";
    // Built only after the check of the default above; the checks below run in English.
    EnglishForTheTest english;
    // Numbers pass through unchanged, and so does a label without Chinese such as "O 1.5K". In the
    // last case 奖励关卡 ends in 关卡, which is a phrase of its own, so the longer one has to be
    // replaced first or "Level" would appear inside it.
    const struct {
        const char* label;
        const char* shown;
    } cases[] = {
        {"关卡 12", "Level 12"},   {"等级 7", "Lv 7"},
        {"最高等级", "Max level"}, {"火力", "Power"},
        {"离线收益", "Offline"},   {"2 小时", "2 h"},
        {"1 分钟", "1 min"},       {"可发射", "Ready"},
        {"O 1.5K", "O 1.5K"},      {"奖励关卡 关卡 5", "Bonus level Level 5"},
    };
    for (const auto& c : cases) EXPECT_EQ(Texts::Display(c.label), c.shown) << c.label;
    EXPECT_EQ(Texts::Get(Texts::Id::Settings), "Settings");
    // A language passed as an argument wins over the chosen one, which is still English here.
    EXPECT_EQ(Texts::Get(Texts::Id::Settings, Texts::Language::Chinese), "设置");
}

// Every Chinese label the game's screens put up, as the code writes it (numbers filled in):
// with English chosen none of them may keep a Chinese character.
TEST(Texts, EveryChineseLabelOfTheGameHasAnEnglishPhrase) {
    // The list is kept by hand: a label added to a screen is covered only once it is added here
    // too.
    const char* labels[] = {
        "关卡 7",
        "奖励关卡",
        "挑战Boss",
        "可发射",
        "火力",
        "射速",
        "离线收益",
        "等级 3",
        "最高等级",
        "1 分钟",
        "2 小时",
        "看视频",
        "领取",
        "双倍领取",
        "离开期间，坦克为你赚取了",
        "恭喜！",
        "解锁新道具",
        "恭喜你！",
        "你已经通过了全部1000关",
        "解锁新的坦克",
        "正在抓紧时间做新坦克",
        "重新开始",
        "奖励视频",
        "看完视频即可获得奖励",
        "关闭",
    };
    EnglishForTheTest english;
    for (const char* label : labels) {
        const std::string shown = Texts::Display(label);
        // Chinese characters and full-width marks such as ！ are made of UTF-8 bytes from 0x80 up.
        // Without the cast, a signed char would hold those bytes as negative numbers and they
        // would pass the comparison.
        EXPECT_TRUE(
            std::all_of(shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            << label << " shows as " << shown;
    }
    EXPECT_EQ(Texts::Display("恭喜你！"), "Congratulations!") << "the longer phrase is not cut by a shorter one";
    EXPECT_EQ(Texts::Display("重新开始"), "Play again");
}

TEST(Texts, EveryTextHasBothLanguagesAndTheCodesRoundTrip) {
    // Count serves as the end of the enum, so the ids must run from 0 without gaps for the cast to
    // be valid.
    for (int i = 0; i < static_cast<int>(Texts::Id::Count); ++i) {
        const auto id = static_cast<Texts::Id>(i);
        EXPECT_FALSE(Texts::Get(id, Texts::Language::Chinese).empty()) << i;
        EXPECT_FALSE(Texts::Get(id, Texts::Language::English).empty()) << i;
    }
    for (auto l : {Texts::Language::Chinese, Texts::Language::English}) EXPECT_EQ(Texts::FromCode(Texts::Code(l)), l);
    EXPECT_EQ(Texts::FromCode("fr"), Texts::Language::Chinese) << "an unknown code reads as the default";
}

}  // namespace
