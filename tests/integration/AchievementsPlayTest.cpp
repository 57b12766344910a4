// Achievements played in the real main scene: a tier earned in play says so in its turn among
// the announcements, what a loaded save already reaches is earned quietly, the settings page
// lists every tier with its progress, and the earned tiers stay through a reset of the progress
// and travel in an exported save.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ExtraPrefKey.h"
#include "core/SaveExchange.h"
#include "flow/Achievements.h"
#include "flow/GameController.h"
#include "flow/Statistics.h"
#include "integration/MainGameOptions.h"
#include "platform/input/Script.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "presentation/AnnouncementQueue.h"
#include "support/LogCapture.h"
#include "support/TestDataDir.h"
#include "ui/CanvasPopUp.h"
#include "ui/CanvasTop.h"
#include "ui/CanvasSettings.h"
#include "weapons/Gun.h"

namespace {

struct Game {
    LogCapture quiet;
    TestDataDir data;
    TestHarness h;
    explicit Game(const std::string& prefs) : data("achievements", prefs), h(Options(data.dir)) {
        Gun::instance->SetEnabled(false);
        h.RunFrame();
    }
    static TestHarness::Options Options(const std::filesystem::path& dir) {
        TestHarness::Options o = MainGameOptions(6);
        o.dataDir = dir;
        o.keepDataDir = true;
        return o;
    }
    void Play(const std::string& text) {
        ASSERT_EQ(h.PlayScript(text, "achievements"), "");
        h.RunFrames(2);
    }
    static Achievements& ach() { return *Achievements::instance; }
    static bool toastShown() { return ach().toast->activeSelf(); }
};

size_t LineOf(std::string_view name) {
    const auto& lines = Achievements::Lines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].name == name) return i;
    return lines.size();
}

}  // namespace

TEST(Achievements, AboutThirtyTiersOverTheStatisticsEachKeptUnderItsKey) {
    EXPECT_GE(Achievements::Count(), 28);
    EXPECT_LE(Achievements::Count(), 40);
    for (const Achievements::Line& line : Achievements::Lines()) {
        EXPECT_TRUE(std::is_sorted(line.tiers.begin(), line.tiers.end())) << line.name;
        EXPECT_LE(static_cast<int>(line.tiers.size()), ExtraPrefKey::kMaxAchievementTiers);
        bool known = false;
        for (const auto& rule : ExtraPrefKey::All()) known |= rule.key == Achievements::Key(line);
        EXPECT_TRUE(known) << "an import would refuse " << Achievements::Key(line);
    }
    const Achievements::Line& level = Achievements::Lines()[LineOf("LEVEL")];
    EXPECT_EQ(Achievements::Goal(level, 2), "到达第 100 关");
    const Achievements::Line& coins = Achievements::Lines()[LineOf("COINS")];
    EXPECT_EQ(Achievements::Goal(coins, 3), "累计获得 10B 金币");
    const Achievements::Line& play = Achievements::Lines()[LineOf("PLAY_TIME")];
    EXPECT_EQ(Achievements::Goal(play, 1), "游戏 10 小时") << "play time reads in hours";
}

// A save whose statistics already reach tiers earns them at once, without a toast; the next
// block broken earns the next tier, with one, stored at once.
TEST(Achievements, EarnedQuietlyAtLoadAndWithAToastInPlay) {
    Game g("KEY_STAT_ALL_BLOCKS_BROKEN : 999 : System.Int64 ; KEY_STAT_ALL_BEST_LEVEL : 120 : System.Int64");
    const size_t blocks = LineOf("BLOCKS");
    EXPECT_EQ(Game::ach().Earned(blocks), 1) << "999 reaches 100, not 1K";
    EXPECT_EQ(Game::ach().Earned(LineOf("LEVEL")), 3) << "10, 50, 100";
    EXPECT_FALSE(Game::toastShown()) << "a loaded save earns quietly";
    EXPECT_EQ(PlayerPrefs::GetInt(ExtraPrefKey::AchievementKey("LEVEL"), 0), 3);

    Statistics::Note(Stat::BlocksBroken);  // the thousandth
    g.h.RunFrames(2);
    EXPECT_EQ(Game::ach().Earned(blocks), 2);
    EXPECT_TRUE(Game::toastShown());
    EXPECT_NE(Game::ach().toastText->text().find("击碎 1K 个方块"), std::string::npos) << Game::ach().toastText->text();
    EXPECT_EQ(PlayerPrefs::GetInt(ExtraPrefKey::AchievementKey("BLOCKS"), 0), 2);
    g.h.RunSeconds(3.5);
    EXPECT_FALSE(Game::toastShown()) << "it goes by itself";
}

// The toast waits its turn: behind the offline popup and the welcome card that came first.
TEST(Achievements, TheToastQueuesBehindThePopup) {
    Game g("");
    g.h.Pause();
    g.h.RunFrame();
    g.h.clock().Advance(600.0);
    g.h.Resume();
    g.h.RunFrames(2);
    CanvasPopUp& popup = *GameController::instance->canvasPopUp;
    ASSERT_TRUE(popup.gameObject().activeSelf());
    Statistics::Note(Stat::BossesBeaten);
    g.h.RunFrames(2);
    EXPECT_EQ(Game::ach().Earned(LineOf("BOSSES")), 1) << "earned at once";
    EXPECT_FALSE(Game::toastShown()) << "but not over the popup";
    EXPECT_GE(AnnouncementQueue::Waiting(), 1);
    g.Play("0 tap @ButtonGetMoney\n");
    g.h.RunSeconds(1.0);  // the coins fly to the counter
    // The welcome card asked before the toast: it comes first.
    EXPECT_FALSE(Game::toastShown());
    CanvasSettings::instance->HideWelcome();
    g.h.RunFrames(3);
    EXPECT_TRUE(Game::toastShown());
    EXPECT_NE(Game::ach().toastText->text().find("击败 1 个首领"), std::string::npos);
}

// The page beside the statistics lists every tier, its goal and progress, and the count earned.
TEST(Achievements, ThePageListsEveryTierWithItsProgress) {
    Game g("KEY_STAT_ALL_SHELLS_FIRED : 4321 : System.Int64 ; KEY_STAT_ALL_BEST_LEVEL : 60 : System.Int64 ; "
           "KEY_STAT_ALL_COINS_EARNED : 3400000 : System.Int64");
    g.Play("0 tap @buttonSettings\n0 tap @buttonAchievements within 1\n");
    const CanvasSettings& s = *CanvasSettings::instance;
    ASSERT_TRUE(s.pageAchievements->activeSelf());
    const Achievements& a = Game::ach();
    ASSERT_EQ(static_cast<int>(a.rowName.size()), Achievements::Count());
    EXPECT_EQ(a.rowName[0]->text(), "到达第 10 关");
    EXPECT_EQ(a.rowProgress[0]->text(), "已达成");
    EXPECT_EQ(a.rowProgress[2]->text(), "60 / 100");
    size_t shells = 0;
    for (size_t i = 0; i < LineOf("SHELLS"); ++i) shells += Achievements::Lines()[i].tiers.size();
    EXPECT_EQ(a.rowName[shells]->text(), "发射 1K 发炮弹");
    EXPECT_EQ(a.rowProgress[shells]->text(), "已达成");
    EXPECT_EQ(a.rowProgress[shells + 1]->text(), "4321 / 10K");
    // A figure that is not a round goal reads in the game's short form, never as "3400K".
    size_t coins = 0;
    for (size_t i = 0; i < LineOf("COINS"); ++i) coins += Achievements::Lines()[i].tiers.size();
    EXPECT_EQ(a.rowProgress[coins + 2]->text(), "3.40M / 100M");
    EXPECT_EQ(a.summary->text(), "已达成成就 5 / " + std::to_string(Achievements::Count()));
    g.Play("0 key Escape\n");
    EXPECT_TRUE(s.pageMain->activeSelf()) << "Esc goes back to the settings page";
}

// Every row of the list, and the count under it, lies on the panel's paper, clear of its title
// band and its frame, with long progress figures, at 16:9 and 9:16. The panel's art is
// 1100 x 760: the title band ends at 138, the paper runs from x 10 to 1082 down to 734, and the
// list's inner box is x 40 to 1052, y 170 to 690.
TEST(Achievements, ThePageFitsInsideThePanelAtEveryShape) {
    const char* prefs =
        "KEY_STAT_ALL_SHELLS_FIRED : 229910 : System.Int64 ; KEY_STAT_ALL_COINS_EARNED : 215410000 : System.Int64 ; "
        "KEY_STAT_ALL_BLOCKS_BROKEN : 33310 : System.Int64 ; KEY_STAT_ALL_BEST_LEVEL : 145 : System.Int64";
    for (const glm::ivec2 size : {glm::ivec2(720, 1280), glm::ivec2(1280, 720)}) {
        LogCapture quiet;
        TestDataDir data("achievements", prefs);
        TestHarness::Options o = Game::Options(data.dir);
        o.screenSize = size;
        TestHarness h(o);
        Gun::instance->SetEnabled(false);
        h.RunSeconds(1.0);
        ASSERT_EQ(h.PlayScript("0 tap @buttonSettings\n0 tap @buttonAchievements within 1\n", "page"), "");
        h.RunFrames(2);
        const FrameCensus c = h.Census();
        const std::vector<const CensusEntry*> panels = c.Named("Panel");
        ASSERT_FALSE(panels.empty());
        const CensusEntry& p = *panels.back();
        const auto inside = [&](const CensusEntry& e, float left, float top, float right, float bottom) {
            const float sx = p.w / 1100.0f, sy = p.h / 760.0f;
            return e.x >= p.x + left * sx && e.y >= p.y + top * sy && e.x + e.w <= p.x + right * sx &&
                   e.y + e.h <= p.y + bottom * sy;
        };
        int rows = 0;
        for (const CensusEntry& e : c.entries()) {
            if (!e.drawn || e.kind != CensusEntry::Kind::UiText) continue;
            if (e.name == "txtAchievement" || e.name == "txtAchievementProgress") {
                ++rows;
                EXPECT_TRUE(inside(e, 40.0f, 170.0f, 1052.0f, 690.0f))
                    << size.x << "x" << size.y << ": \"" << e.text << "\" at " << e.x << "," << e.y << " " << e.w << "x"
                    << e.h << ", panel " << p.x << "," << p.y << " " << p.w << "x" << p.h;
            } else if (e.name == "txtAchievementsEarned") {
                EXPECT_TRUE(inside(e, 10.0f, 138.0f, 1082.0f, 734.0f)) << size.x << "x" << size.y << ": the count";
            }
        }
        EXPECT_EQ(rows, 2 * Achievements::Count()) << size.x << "x" << size.y;
    }
}

// Reset progress keeps them, and an exported save carries them into an import.
TEST(Achievements, KeptThroughAResetOfTheProgressAndInAnExport) {
    Game g("KEY_LEVEL : 12 : System.Int32 ; KEY_STAT_ALL_BEST_LEVEL : 60 : System.Int64");
    ASSERT_EQ(Game::ach().Earned(LineOf("LEVEL")), 2);
    const std::string exported = SaveExchange::Export();
    g.Play("0.5 tap @buttonSettings\n0.5 tap @buttonResetProgress\n0.5 tap @buttonConfirmReset\n");
    g.h.RunFrames(3);
    EXPECT_EQ(GameController::instance->currentLevel, 1);
    EXPECT_EQ(Game::ach().Earned(LineOf("LEVEL")), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(ExtraPrefKey::AchievementKey("LEVEL"), 0), 2);

    PlayerPrefs::DeleteKey(ExtraPrefKey::AchievementKey("LEVEL"));
    const SaveExchange::Result imported = SaveExchange::Import(exported);
    ASSERT_TRUE(imported.ok) << imported.message;
    EXPECT_EQ(PlayerPrefs::GetInt(ExtraPrefKey::AchievementKey("LEVEL"), 0), 2);
}

// At every interface size and window shape the top bar's elements are whole on the screen and
// clear of each other, the bars' texts readable, and the toast sits under the bar: on the screen, readable, and over nothing
// that matters in play (the bar's elements, the item bar, the grid).
TEST(Achievements, TheBarAndTheToastFitAtEverySizeAndShape) {
    const char* bar[] = {"CoinCounter", "DiamondCounter", "LevelPlate", "buttonForeGround", "toggleAutoUseItem",
                         "buttonSettings"};
    for (int percent : {80, 100, 125, 150}) {
        for (const glm::ivec2 screen : {glm::ivec2{1280, 720}, glm::ivec2{1024, 768}, glm::ivec2{720, 1280}}) {
            const std::string where = std::to_string(percent) + "% " + std::to_string(screen.x) + "x" +
                                      std::to_string(screen.y);
            LogCapture quiet;
            TestDataDir data("toast", "KEY_LEVEL : 4 : System.Int32 ; KEY_SETTING_UI_SCALE : " +
                                          std::to_string(percent) + " : System.Int32");
            TestHarness::Options o = Game::Options(data.dir);
            o.screenSize = screen;
            TestHarness h(o);
            Gun::instance->SetEnabled(false);
            h.RunSeconds(3.0);
            Statistics::Note(Stat::BossesBeaten);
            h.RunFrames(2);
            ASSERT_TRUE(Game::toastShown()) << where;
            const FrameCensus c = h.Census();
            const std::vector<const CensusEntry*> toast = c.Named("toastAchievement"),
                                                  text = c.Named("txtAchievementToast");
            ASSERT_TRUE(toast.size() == 1 && text.size() == 1) << where;
            const CensusEntry& t = *toast[0];
            EXPECT_TRUE(t.Inside(c.width(), c.height())) << where << " " << t.x << "," << t.y << " " << t.w;
            EXPECT_GE(text[0]->h, 12.0f) << where;
            // The bar itself: each element whole on the screen and clear of the others.
            for (size_t i = 0; i < std::size(bar); ++i) {
                const std::vector<const CensusEntry*> a = c.Named(bar[i]);
                if (a.empty()) continue;  // the automatic-item switch comes with the items
                EXPECT_TRUE(a[0]->Inside(c.width(), c.height())) << where << " " << bar[i];
                for (size_t j = i + 1; j < std::size(bar); ++j)
                    for (const CensusEntry* b : c.Named(bar[j]))
                        EXPECT_FALSE(a[0]->Overlaps(*b)) << where << " " << bar[i] << " and " << bar[j];
            }
            for (const CensusEntry& e : c.entries()) {
                if (e.drawn && e.kind == CensusEntry::Kind::UiText && (e.canvas == "CanvasItem" || e.canvas == "CanvasTop")) {
                    EXPECT_GE(e.h, 12.0f) << where << " " << e.name << " '" << e.text << "'";
                }
                if (!e.drawn || &e == &t || &e == text[0]) continue;
                const bool onBar = std::find(std::begin(bar), std::end(bar), e.name) != std::end(bar);
                const bool relevant = onBar || e.canvas == "CanvasItem" || e.name.rfind("cellmold_", 0) == 0;
                EXPECT_FALSE(relevant && t.Overlaps(e)) << where << ": over " << e.name << " at " << e.x << ","
                                                        << e.y << " " << e.w << "x" << e.h;
            }
        }
    }
    Canvas::SetUserScale(1.0f);
}

// In a bonus level the toast goes under the bonus time, not over it.
TEST(Achievements, TheToastMakesWayForTheBonusTime) {
    Game g("KEY_LEVEL : 4 : System.Int32");
    Text* bonus = CanvasTop::instance->txtTimeBonus;
    bonus->SetText("00:30");
    bonus->gameObject().SetActive(true);
    Statistics::Note(Stat::BossesBeaten);
    g.h.RunFrames(2);
    ASSERT_TRUE(Game::toastShown());
    const FrameCensus c = g.h.Census();
    const std::vector<const CensusEntry*> toast = c.Named("toastAchievement"), time = c.Named("txtTimeBonus");
    ASSERT_TRUE(toast.size() == 1 && time.size() == 1);
    EXPECT_FALSE(toast[0]->Overlaps(*time[0])) << toast[0]->y << " " << time[0]->y + time[0]->h;
    EXPECT_GT(toast[0]->y, time[0]->y);
}
