// The purchase panel's header says which booster it sells, what it does and for how long, in
// the language chosen.
#include <gtest/gtest.h>

#include "core/Texts.h"
#include "upgrades/PanelBooster.h"

namespace {

TEST(PanelBoosterHeader, NamesTheBoosterItsEffectAndItsTime) {
    struct Case {
        BoosterType type;
        const char* zh;
        const char* en;
    };
    const Case cases[] = {
        {BoosterType::Speed, "加速：射速翻倍\n持续 1 分钟", "Speed: 2x fire rate\nfor 1 min"},
        {BoosterType::TimeWarp, "时间跳跃：2小时收益\n立即到账", "Time warp: 2 h of coins\nat once"},
        {BoosterType::Cooldown, "冷却：道具充能加倍\n持续 2 分钟", "Cooldown: 2x item recharge\nfor 2 min"},
        {BoosterType::Revenue, "收益：金币翻倍\n持续 2 分钟", "Revenue: 2x coins\nfor 2 min"},
    };
    for (const Case& c : cases) {
        Texts::SetLanguage(Texts::Language::Chinese);
        EXPECT_EQ(PanelBooster::Header(c.type), c.zh);
        Texts::SetLanguage(Texts::Language::English);
        EXPECT_EQ(PanelBooster::Header(c.type), c.en);
    }
    Texts::SetLanguage(Texts::Language::Chinese);
    EXPECT_EQ(PanelBooster::Header(BoosterType::None), "");
}

}  // namespace
