// The English set: the extras' texts and the game's own labels as the screen shows them.
#include "core/Texts.h"

#include <gtest/gtest.h>

namespace {

struct EnglishForTheTest {
    EnglishForTheTest() { Texts::SetLanguage(Texts::Language::English); }
    ~EnglishForTheTest() { Texts::SetLanguage(Texts::Language::Chinese); }
};

TEST(Texts, TheGameLabelsShowInEnglishOnlyWhenChosen) {
    EXPECT_EQ(Texts::Display("关卡 12"), "关卡 12") << "Chinese, the default, is left alone";
    EnglishForTheTest english;
    const struct {
        const char* label;
        const char* shown;
    } cases[] = {
        {"关卡 12", "Level 12"},   {"等级 7", "Lv 7"},          {"最高等级", "Max level"},
        {"火力", "Power"},         {"离线收益", "Offline"},     {"2 小时", "2 h"},
        {"1 分钟", "1 min"},       {"可发射", "Ready"},         {"O 1.5K", "O 1.5K"},
        {"奖励关卡 关卡 5", "Bonus level Level 5"},
    };
    for (const auto& c : cases) EXPECT_EQ(Texts::Display(c.label), c.shown) << c.label;
    EXPECT_EQ(Texts::Get(Texts::Id::Settings), "Settings");
    EXPECT_EQ(Texts::Get(Texts::Id::Settings, Texts::Language::Chinese), "设置");
}

TEST(Texts, EveryTextHasBothLanguagesAndTheCodesRoundTrip) {
    for (int i = 0; i < static_cast<int>(Texts::Id::Count); ++i) {
        const auto id = static_cast<Texts::Id>(i);
        EXPECT_FALSE(Texts::Get(id, Texts::Language::Chinese).empty()) << i;
        EXPECT_FALSE(Texts::Get(id, Texts::Language::English).empty()) << i;
    }
    for (auto l : {Texts::Language::Chinese, Texts::Language::English}) EXPECT_EQ(Texts::FromCode(Texts::Code(l)), l);
    EXPECT_EQ(Texts::FromCode("fr"), Texts::Language::Chinese) << "an unknown code reads as the default";
}

}  // namespace
