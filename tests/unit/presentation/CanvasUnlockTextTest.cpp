// The unlock panel names the item it unlocks and how to fire it.
#include <gtest/gtest.h>

#include "core/Texts.h"
#include "presentation/CanvasUnlock.h"

namespace {

TEST(CanvasUnlockText, NamesTheItemAndHowToFireIt) {
    Texts::SetLanguage(Texts::Language::Chinese);
    EXPECT_EQ(CanvasUnlock::HowToFire(ItemType::Item1), "导弹：点击左侧它的按钮发射，或打开 AUTO 自动发射");
    EXPECT_EQ(CanvasUnlock::HowToFire(ItemType::Item7).rfind("激光：", 0), 0u);
    Texts::SetLanguage(Texts::Language::English);
    EXPECT_EQ(CanvasUnlock::HowToFire(ItemType::Item3), "Air strike: tap its button on the left to fire it, or switch AUTO on");
    const char* names[] = {"Missile", "Splitting missile", "Air strike", "Napalm barrage",
                           "Rocket salvo", "Heavy shell", "Sweeping beam"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(CanvasUnlock::HowToFire(static_cast<ItemType>(i)).rfind(std::string(names[i]) + ":", 0), 0u) << i;
    EXPECT_EQ(CanvasUnlock::HowToFire(ItemType::Item8), "") << "no button, nothing to say";
    Texts::SetLanguage(Texts::Language::Chinese);
}

}  // namespace
