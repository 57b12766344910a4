// Auto-buy and the interface's size, played through the settings by object name: auto-buy is
// there only from the first reset on, off by default, and buys the cheapest affordable upgrade
// at most once a second; the size scales every canvas, and no text is under 12 px at 100 %.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "flow/AutoBuyer.h"
#include "flow/GameController.h"
#include "integration/MainGameOptions.h"
#include "platform/input/Script.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"
#include "support/TestDataDir.h"
#include "ui/CanvasSettings.h"
#include "upgrades/ButtonUpgrade.h"
#include "upgrades/CanvasUpgrade.h"
#include "weapons/Gun.h"

namespace {

struct Game {
    LogCapture quiet;
    TestDataDir data;
    TestHarness h;
    explicit Game(const std::string& prefs) : data("autobuy", prefs), h(Options(data.dir)) {
        Gun::instance->SetEnabled(false);
        h.RunFrame();
    }
    static TestHarness::Options Options(const std::filesystem::path& dir) {
        TestHarness::Options o = MainGameOptions(7);
        o.dataDir = dir;
        o.keepDataDir = true;
        o.screenSize = {1280, 720};
        return o;
    }
    void Play(const std::string& text) {
        ASSERT_EQ(h.PlayScript(text, "autobuy"), "");
        h.RunFrames(2);
    }
    static int Levels() {
        const CanvasUpgrade& s = *CanvasUpgrade::instance;
        return s.buttonUpgradePower->upgradeData.level + s.buttonUpgradeReloadSpeed->upgradeData.level +
               s.buttonUpgradeOfflineEaring->upgradeData.level - 3;
    }
};

bool Shown(const char* name) {
    const GameObject* o = GameObject::Find(name);
    return o && o->activeInHierarchy();
}

}  // namespace

TEST(AutoBuy, NotThereBeforeTheFirstReset) {
    Game g("KEY_COIN : 100000 : System.Int64");
    g.Play("0 tap @buttonSettings\n");
    EXPECT_FALSE(Shown("buttonAutoBuy"));
    CanvasSettings::instance->ToggleAutoBuy();
    CanvasSettings::instance->CloseAll();
    g.h.RunSeconds(3.0);
    EXPECT_EQ(Game::Levels(), 0) << "nothing bought";
    EXPECT_FALSE(PlayerPrefs::HasKey("KEY_SETTING_AUTO_BUY"));
}

// After a finished run: off by default; switched on it buys the cheapest affordable upgrade,
// one a second, through the click handlers, and the choice is kept.
TEST(AutoBuy, FromTheFirstResetItBuysTheCheapestOnceASecond) {
    Game g("KEY_COIN : 100000 : System.Int64 ; KEY_NUM_OF_TIME_RESET : 2 : System.Int32");
    g.h.RunSeconds(2.0);
    EXPECT_EQ(Game::Levels(), 0) << "off by default";
    g.Play("0 tap @buttonSettings\n0 tap @buttonAutoBuy within 1\n0 tap @buttonClose\n");
    EXPECT_TRUE(AutoBuyer::instance->on());
    EXPECT_EQ(PlayerPrefs::GetBool("KEY_SETTING_AUTO_BUY", false), true);
    EXPECT_EQ(Game::Levels(), 1);
    EXPECT_EQ(CanvasUpgrade::instance->buttonUpgradeOfflineEaring->upgradeData.level, 2) << "80, the cheapest";
    g.h.RunSeconds(4.0);
    EXPECT_EQ(Game::Levels(), 5) << "one more each second";
    // The pause stops it with the game's time.
    g.Play("0 key P\n");
    g.h.RunSeconds(3.0);
    EXPECT_EQ(Game::Levels(), 5);
}

// Each step of the size scales the canvases; the choice is stored and taken at the next start.
// At 100 % no text on the screen, open settings pages included, is under 12 px at 1280 x 720.
TEST(UiScale, ScalesEveryCanvasAndKeepsTextReadable) {
    {
        Game g("");
        const Canvas* strip = CanvasUpgrade::instance->gameObject().GetComponentInParent<Canvas>();
        const float base = strip->scaleFactor();
        auto smallest = [&g] {
            float px = 1e9f;
            for (const Text* t : g.h.FindAll<Text>(false)) {
                if (!t->gameObject().activeInHierarchy() || t->text().empty()) continue;
                const Canvas* c = t->gameObject().GetComponentInParent<Canvas>();
                if (!c) continue;
                px = std::min(px, t->fontSize() * c->scaleFactor() * t->transform().lossyScale().y);
            }
            return px;
        };
        EXPECT_GE(smallest(), 12.0f) << "the game screen";
        for (const char* page : {"@buttonStatistics", "@buttonAchievements", "@buttonBackups"}) {
            g.Play(std::string("0 tap @buttonSettings\n0 tap ") + page + " within 1\n");
            EXPECT_GE(smallest(), 12.0f) << page;
            CanvasSettings::instance->CloseAll();
        }
        g.Play("0 tap @buttonSettings\n");
        EXPECT_GE(smallest(), 12.0f) << "the settings page";
        for (int percent : {125, 150, 80, 100}) {
            g.Play("0 tap @buttonUiScale\n");
            EXPECT_EQ(CanvasSettings::instance->uiScale, percent);
            EXPECT_NEAR(strip->scaleFactor(), base * percent / 100.0f, 1e-4f);
        }
        g.Play("0 tap @buttonUiScale\n");
        g.h.Quit();
    }
    EXPECT_EQ(Canvas::userScale(), 1.25f);
    Canvas::SetUserScale(1.0f);
}

// The first start of a new version says what is new on the welcome card, once; a store without a
// version only keeps this one.
TEST(WhatsNew, TheFirstStartAfterAnUpdateSaysWhatIsNewOnce) {
    TestDataDir data("whatsnew", "KEY_LEVEL : 4 : System.Int32 ; KEY_HINT_WHATS_NEW : 0.0.1 : System.String");
    for (int start = 0; start < 2; ++start) {
        LogCapture quiet;
        TestHarness h(Game::Options(data.dir));
        h.RunFrames(3);
        const CanvasSettings& s = *CanvasSettings::instance;
        EXPECT_EQ(s.pageWelcome->activeSelf(), start == 0) << start;
        if (start == 0) {
            EXPECT_NE(s.welcomeText->text().find("新内容"), std::string::npos) << s.welcomeText->text();
            // Drawn: the title in the card's band, the lines of what is new inside the card.
            const FrameCensus c = h.Census();
            const std::vector<const CensusEntry*> card = c.Named("pageWelcome"), title = c.Named("txtWelcomeTitle"),
                                                  body = c.Named("txtWelcome");
            ASSERT_TRUE(card.size() == 1 && title.size() == 1 && body.size() == 1);
            const CensusEntry &k = *card[0], &t = *title[0], &b = *body[0];
            const auto within = [&k](const CensusEntry& e) {
                return e.drawn && e.x >= k.x && e.x + e.w <= k.x + k.w && e.y >= k.y && e.y + e.h <= k.y + k.h;
            };
            EXPECT_TRUE(within(t)) << t.x << "," << t.y << " " << t.w << "x" << t.h;
            EXPECT_EQ(t.text, "欢迎回来！");
            EXPECT_LT(t.y + t.h, k.y + k.h * 0.2f) << "in the band";
            EXPECT_TRUE(within(b)) << b.x << "," << b.y << " " << b.w << "x" << b.h << " card " << k.x << "," << k.y
                                   << " " << k.w << "x" << k.h;
            EXPECT_GE(b.pieces, 30) << "every glyph of the line";
        }
        EXPECT_EQ(PlayerPrefs::GetString("KEY_HINT_WHATS_NEW", ""), IB_VERSION);
        h.Quit();
    }
    TestDataDir fresh("whatsnew-fresh", "KEY_LEVEL : 4 : System.Int32");
    LogCapture quiet;
    TestHarness h(Game::Options(fresh.dir));
    h.RunFrames(3);
    EXPECT_FALSE(CanvasSettings::instance->pageWelcome->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetString("KEY_HINT_WHATS_NEW", ""), IB_VERSION);
}
