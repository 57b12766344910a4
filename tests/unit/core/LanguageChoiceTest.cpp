#include "core/LanguageChoice.h"

#include <gtest/gtest.h>

namespace {

using L = Texts::Language;
using Strings = std::vector<std::string>;

TEST(LanguageChoice, AFirstStartFollowsTheSystemAndKeepsIt) {
    struct Case {
        Strings system;
        L expected;
    };
    const Case cases[] = {
        {{"zh"}, L::Chinese},       {{"zh", "en"}, L::Chinese}, {{"en"}, L::English},
        {{"de", "zh"}, L::English},  // the first preferred language decides
        {{"ja"}, L::English},       {{}, L::Chinese},           // no language known
    };
    for (const Case& c : cases) {
        const LanguageChoice::Result r = LanguageChoice::Choose(std::nullopt, std::nullopt, c.system);
        EXPECT_EQ(r.language, c.expected) << (c.system.empty() ? "none" : c.system.front());
        EXPECT_TRUE(r.store);
    }
}

TEST(LanguageChoice, TheKeptChoiceWinsAndTheCommandLineWinsOverBoth) {
    auto kept = LanguageChoice::Choose(std::nullopt, std::string("zh"), Strings{"en"});
    EXPECT_EQ(kept.language, L::Chinese);
    EXPECT_FALSE(kept.store);
    kept = LanguageChoice::Choose(std::nullopt, std::string("en"), Strings{"zh"});
    EXPECT_EQ(kept.language, L::English);

    auto forced = LanguageChoice::Choose(std::string("en"), std::string("zh"), Strings{"zh"});
    EXPECT_EQ(forced.language, L::English);
    EXPECT_FALSE(forced.store) << "a one-run choice is not kept";
    forced = LanguageChoice::Choose(std::string("zh"), std::nullopt, Strings{"en"});
    EXPECT_EQ(forced.language, L::Chinese);
    EXPECT_FALSE(forced.store);
}

}  // namespace
