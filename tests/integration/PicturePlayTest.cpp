// What the player sees, asked of the drawn frame (the frame census) and of its pixels: shells
// in flight on every kind of level and after a reset, for both tanks, on a wide and a tall
// screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <ostream>
#include <string>

#include "flow/GameController.h"
#include "grid/DynamicGrid.h"
#include "grid/Enemy.h"
#include "core/GameData.h"
#include "integration/MainGameOptions.h"
#include "items/ButtonItem.h"
#include "items/CanvasItem.h"
#include "platform/ui/Button.h"
#include "presentation/AnnouncementQueue.h"
#include "presentation/CanvasReach100Level.h"
#include "support/TestDataDir.h"
#include "support/TestHarness.h"
#include "ui/CanvasPopUp.h"
#include "weapons/Gun.h"
#include "weapons/Tank.h"

namespace {

constexpr glm::ivec2 kWide{1920, 1080};
constexpr glm::ivec2 kTall{1080, 1920};

std::string ShellName(int resets) { return resets < 2 ? "ClassicBullet" : "GreenBullet"; }

struct Game {
    TestDataDir data;
    TestHarness h;
    Game(const std::string& prefs, glm::ivec2 screen, std::uint64_t seed = 3)
        : data("picture", prefs), h(Options(data, screen, seed)) {}
    static TestHarness::Options Options(const TestDataDir& data, glm::ivec2 screen, std::uint64_t seed) {
        TestHarness::Options o = MainGameOptions(seed);
        o.dataDir = data.dir;
        o.screenSize = screen;
        return o;
    }
    GameController& gc() { return *GameController::instance; }

    bool RunUntil(double maxSeconds, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60.0); ++i) {
            h.RunFrame();
            if (done()) return true;
        }
        return false;
    }
    // Breaks every breakable block with one big hit; the last one ends the level.
    void ClearLevel() {
        const std::vector<Enemy*> blocks = DynamicGrid::instance->enemies;
        for (Enemy* e : blocks)
            if (!e->isStatic && e->gameObject().activeInHierarchy()) e->CallFlash(1e15, 5, ProjectileType::Projectile);
    }
    // Clears levels (and waits out bonus levels) until `level` is being played and the tank
    // has driven there and stopped.
    bool DriveTo(int level) {
        for (int guard = 0; guard < 20 && !(gc().currentLevel == level && !gc().isBonus); ++guard) {
            if (!gc().isBonus) ClearLevel();
            if (!RunUntil(30.0, [&] { return Tank::instance && Tank::instance->isMoving; }) && !gc().isBonus)
                return false;
            if (!RunUntil(30.0, [&] { return Tank::instance && !Tank::instance->isMoving; })) return false;
        }
        return gc().currentLevel == level && !gc().isBonus;
    }
    // Of `samples` frames 10 apart, how many draw a shell in flight wholly on the screen.
    int FramesWithAShellInFlight(const std::string& shell, int samples = 24) {
        int seen = 0;
        for (int i = 0; i < samples; ++i) {
            h.RunFrames(10);
            if (h.Census().CountDrawnInside(shell, CensusEntry::Kind::Sprite) > 0) ++seen;
        }
        return seen;
    }
};

std::string Store(int level, int resets) {
    return "KEY_LEVEL : " + std::to_string(level) + " : System.Int32 ; KEY_NUM_OF_TIME_RESET : " +
           std::to_string(resets) + " : System.Int32 ; KEY_TANK_POWER : 5 : System.Int64";
}

struct ShellCase {
    const char* name;
    int level;   // where the shells are looked for, after driving there from the level before
    int resets;  // 1: the red tank, 2: the green one
    glm::ivec2 screen;
    friend void PrintTo(const ShellCase& c, std::ostream* os) { *os << c.name; }
};

class ShellsInFlight : public ::testing::TestWithParam<ShellCase> {};

TEST_P(ShellsInFlight, AreDrawnAfterTheTankDroveThere) {
    const ShellCase& c = GetParam();
    Game g(Store(c.level > 1 ? c.level - 1 : 1, c.resets), c.screen);
    ASSERT_TRUE(g.h.booted());
    g.h.RunFrames(1);
    if (c.level > 1) {
        ASSERT_TRUE(g.DriveTo(c.level)) << "level " << g.gc().currentLevel;
    }
    EXPECT_GE(g.FramesWithAShellInFlight(ShellName(c.resets)), 3) << "shells are seen on level " << c.level;
}

INSTANTIATE_TEST_SUITE_P(
    PicturePlay, ShellsInFlight,
    ::testing::Values(ShellCase{"Red1Wide", 1, 1, kWide}, ShellCase{"Red2Wide", 2, 1, kWide},
                      ShellCase{"Red5BossWide", 5, 1, kWide}, ShellCase{"Red6Wide", 6, 1, kWide},
                      ShellCase{"Green1Wide", 1, 2, kWide}, ShellCase{"Green2Wide", 2, 2, kWide},
                      ShellCase{"Green5BossWide", 5, 2, kWide}, ShellCase{"Green6Wide", 6, 2, kWide},
                      ShellCase{"Red1Tall", 1, 1, kTall}, ShellCase{"Red2Tall", 2, 1, kTall},
                      ShellCase{"Red5BossTall", 5, 1, kTall}, ShellCase{"Red6Tall", 6, 1, kTall},
                      ShellCase{"Green1Tall", 1, 2, kTall}, ShellCase{"Green2Tall", 2, 2, kTall},
                      ShellCase{"Green5BossTall", 5, 2, kTall}, ShellCase{"Green6Tall", 6, 2, kTall}),
    [](const ::testing::TestParamInfo<ShellCase>& i) { return std::string(i.param.name); });

// The last level of a run with a gun that clears it at once; the restart gives the green tank,
// which drives back to level 1 and must be seen shooting.
std::string LastLevelStore(int resets) {
    return "KEY_LEVEL : 1000 : System.Int32 ; KEY_NUM_OF_TIME_RESET : " + std::to_string(resets) +
           " : System.Int32 ; KEY_TANK_POWER : 1000000000000 : System.Int64";
}

struct ResetCase {
    const char* name;
    int resets;
    glm::ivec2 screen;
    friend void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }
};

class ShellsAfterAReset : public ::testing::TestWithParam<ResetCase> {};

TEST_P(ShellsAfterAReset, AreDrawnOnLevelOne) {
    const ResetCase& c = GetParam();
    Game g(LastLevelStore(c.resets), c.screen);
    ASSERT_TRUE(g.h.booted());
    ASSERT_TRUE(g.RunUntil(60.0, [&] {
        auto* p = g.h.Find<CanvasReach100Level>();
        return p && p->btnRestart && p->btnRestart->interactable();
    })) << "the end-of-run panel opens";
    g.h.Find<CanvasReach100Level>()->ButtonRestart();
    ASSERT_TRUE(g.RunUntil(30.0, [&] { return g.gc().currentLevel == 1 && Tank::instance && Tank::instance->isMoving; }));
    ASSERT_TRUE(g.RunUntil(30.0, [&] { return !Tank::instance->isMoving; }));
    EXPECT_GE(g.FramesWithAShellInFlight("GreenBullet"), 3);
    // And once more after the next drive.
    ASSERT_TRUE(g.DriveTo(2));
    EXPECT_GE(g.FramesWithAShellInFlight("GreenBullet"), 3);
}

INSTANTIATE_TEST_SUITE_P(PicturePlay, ShellsAfterAReset,
                         ::testing::Values(ResetCase{"RedToGreenWide", 1, kWide},
                                           ResetCase{"GreenToGreenWide", 2, kWide},
                                           ResetCase{"RedToGreenTall", 1, kTall},
                                           ResetCase{"GreenToGreenTall", 2, kTall}),
                         [](const ::testing::TestParamInfo<ResetCase>& i) { return std::string(i.param.name); });

// The green gun's main shell only turns the barrel and is removed there: a shot hits two times
// below level 100 of the reload-speed upgrade and four times from there, also after a drive.
// Every hit pays 5 × (level / 7 + 1) coins, so the coins count the hits.
TEST(PicturePlay, TheGreenGunsMainShellIsRemovedAtTheBarrel) {
    for (const auto& [reloadLevel, hitsPerShot] : {std::pair{1, 2}, std::pair{100, 4}}) {
        Game g("KEY_LEVEL : 12 : System.Int32 ; KEY_NUM_OF_TIME_RESET : 2 : System.Int32 ; "
               "KEY_AUTO_USE : False : System.Boolean ; KEY_UPGRADE_LEVEL_RELOADSPEED : " +
                   std::to_string(reloadLevel) + " : System.Int32",
               kWide);
        ASSERT_TRUE(g.h.booted());
        g.h.RunFrames(1);
        ASSERT_TRUE(g.DriveTo(13));
        const int64_t perHit = 5 * (13 / 7 + 1);
        g.h.RunSeconds(2.0);
        // Shots of 15 s against the coins of the same 15 s a flight later.
        constexpr int kFlight = 66;  // frames from a shot to its hits, about
        int shots = 0;
        int64_t before = 0;
        for (int i = 0; i < 15 * 60; ++i) {
            const Gun::State was = Gun::instance->state;
            g.h.RunFrame();
            if (was != Gun::State::Waiting && Gun::instance->state == Gun::State::Waiting) ++shots;
            if (i + 1 == kFlight) before = g.gc().coin;
        }
        g.h.RunFrames(kFlight);
        const double hits = static_cast<double>(g.gc().coin - before) / perHit;
        ASSERT_GE(shots, 8);
        EXPECT_NEAR(hits / shots, hitsPerShot, 0.35) << hits << " hits from " << shots << " shots";
    }
}

// Every item, pressed as the player presses it: its projectiles are drawn wholly on the screen
// and come down on the grid (a drawn projectile overlaps the drawn blocks). Item 2's four small
// pieces must do so too, not only its carriers.
struct ItemCase {
    const char* name;
    void (CanvasItem::*press)();
    const char* projectile;  // what must be drawn on the screen
    const char* reaching;    // what must come down on the grid
    glm::ivec2 screen;
    friend void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }
};

class ItemsOnTheGrid : public ::testing::TestWithParam<ItemCase> {};

// The box of the drawn blocks of the grid.
bool GridBox(const FrameCensus& c, CensusEntry* box) {
    bool any = false;
    for (const CensusEntry& e : c.entries()) {
        if (!e.drawn || e.kind != CensusEntry::Kind::Sprite || e.name.rfind("cellmold_", 0) != 0) continue;
        if (!any) {
            *box = e;
            any = true;
            continue;
        }
        const float x1 = std::max(box->x + box->w, e.x + e.w), y1 = std::max(box->y + box->h, e.y + e.h);
        box->x = std::min(box->x, e.x);
        box->y = std::min(box->y, e.y);
        box->w = x1 - box->x;
        box->h = y1 - box->y;
    }
    return any;
}

TEST_P(ItemsOnTheGrid, TheirProjectilesAreDrawnAndComeDownOnTheGrid) {
    const ItemCase& c = GetParam();
    Game g("KEY_LEVEL : 501 : System.Int32 ; KEY_AUTO_USE : False : System.Boolean", c.screen, 9);
    ASSERT_TRUE(g.h.booted());
    g.h.RunFrames(2);
    Gun::instance->SetEnabled(false);  // only the item's projectiles fly
    g.h.RunSeconds(2.0);
    (CanvasItem::instance->*c.press)();
    int drawnInside = 0, mostOnTheGrid = 0;
    for (int i = 0; i < 100; ++i) {
        g.h.RunFrames(3);
        const FrameCensus census = g.h.Census();
        drawnInside += census.CountDrawnInside(c.projectile, CensusEntry::Kind::Sprite) > 0;
        CensusEntry grid;
        if (!GridBox(census, &grid)) continue;
        int onTheGrid = 0;
        for (const CensusEntry* e : census.Named(c.reaching))
            onTheGrid += e->drawn && e->kind == CensusEntry::Kind::Sprite && e->Overlaps(grid);
        mostOnTheGrid = std::max(mostOnTheGrid, onTheGrid);
    }
    EXPECT_GE(drawnInside, 2) << c.projectile << " drawn on the screen";
    EXPECT_GE(mostOnTheGrid, std::string(c.reaching) == "Item2Small" ? 3 : 1) << c.reaching << " on the grid";
}

#define IB_ITEM_CASES(suffix, screen)                                                                    \
    ItemCase{"Item1" suffix, &CanvasItem::ButtonItem1, "Item1", "Item1", screen},                        \
        ItemCase{"Item2" suffix, &CanvasItem::ButtonItem2, "Item2", "Item2Small", screen},               \
        ItemCase{"Item3" suffix, &CanvasItem::ButtonItem3, "Item3", "Item3", screen},                    \
        ItemCase{"Item4" suffix, &CanvasItem::ButtonItem4, "Item4", "Item4", screen},                    \
        ItemCase{"Item5" suffix, &CanvasItem::ButtonItem5, "Item5", "Item5", screen},                    \
        ItemCase{"Item6" suffix, &CanvasItem::ButtonItem6, "Item6", "Item6", screen},                    \
        ItemCase{"Item7" suffix, &CanvasItem::ButtonItem7, "Item7", "Beam", screen}

INSTANTIATE_TEST_SUITE_P(PicturePlay, ItemsOnTheGrid,
                         ::testing::Values(IB_ITEM_CASES("Wide", kWide), IB_ITEM_CASES("Tall", kTall)),
                         [](const ::testing::TestParamInfo<ItemCase>& i) { return std::string(i.param.name); });
#undef IB_ITEM_CASES

// A muzzle flash is drawn for its time and no frame longer: 0.05 s on the green gun's barrels
// (three frames at 60 a second), 0.1 s on the red gun's (six).
TEST(PicturePlay, AMuzzleFlashIsDrawnForItsTime) {
    for (const auto& [resets, frames] : {std::pair{1, 6}, std::pair{2, 3}}) {
        Game g(Store(1, resets), kWide);
        ASSERT_TRUE(g.h.booted());
        std::vector<int> runs;  // consecutive frames each flash was drawn in
        int run = 0;
        for (int i = 0; i < 8 * 60; ++i) {
            g.h.RunFrame();
            if (g.h.Census().CountDrawn("MuzzleFlash", CensusEntry::Kind::Sprite) > 0) {
                ++run;
            } else if (run > 0) {
                runs.push_back(run);
                run = 0;
            }
        }
        ASSERT_GE(runs.size(), 3u) << "the gun fired";
        for (int r : runs) EXPECT_EQ(r, frames) << (resets < 2 ? "red" : "green") << " gun";
    }
}

// --- Pixels -------------------------------------------------------------------------------------

int Colours(const std::vector<std::uint32_t>& px) {
    std::set<std::uint32_t> seen;
    for (size_t i = 0; i < px.size(); i += 97) seen.insert(px[i] & 0xFFFFFFu);
    return static_cast<int>(seen.size());
}

// The share of the pixels in `e`'s rectangle that differ between two pictures.
double ChangedShare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width, int height,
                    const CensusEntry& e) {
    const int x0 = std::max(0, static_cast<int>(e.x)), y0 = std::max(0, static_cast<int>(e.y));
    const int x1 = std::min(width, static_cast<int>(e.x + e.w)), y1 = std::min(height, static_cast<int>(e.y + e.h));
    int n = 0, changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n) changed += a[static_cast<size_t>(y) * width + x] != b[static_cast<size_t>(y) * width + x];
    return n ? static_cast<double>(changed) / n : 0.0;
}

// Two pictures five frames apart differ where the shells fly: the pixels under a shell drawn
// between the tank and the grid in the later picture changed (the landscape drifts too, so the
// field as a whole would change without any shell); and no picture is one colour.
void ExpectShellsMoveInThePicture(Game& g, const std::string& shell, const char* where) {
    int seen = 0;
    for (int i = 0; i < 12 && seen == 0; ++i) {
        int w = 0, h = 0;
        const std::vector<std::uint32_t> a = g.h.Pixels(&w, &h);
        g.h.RunFrames(5);
        const std::vector<std::uint32_t> b = g.h.Pixels(&w, &h);
        ASSERT_EQ(b.size(), static_cast<size_t>(w) * h);
        ASSERT_EQ(a.size(), b.size());
        EXPECT_GT(Colours(a), 20) << where << ": a picture, not one colour";
        const FrameCensus c = g.h.Census();
        CensusEntry grid;
        const std::vector<const CensusEntry*> body = c.Named("Body");
        if (!body.empty() && GridBox(c, &grid)) {
            for (const CensusEntry* e : c.Named(shell)) {
                const bool inField = e->x > body[0]->x + body[0]->w && e->x + e->w < grid.x;
                if (e->drawn && e->kind == CensusEntry::Kind::Sprite && inField && ChangedShare(a, b, w, h, *e) > 0.3)
                    ++seen;
            }
        }
        g.h.RunFrames(7);
    }
    EXPECT_GT(seen, 0) << where << ": a shell changes the picture between the tank and the grid";
}

TEST(PicturePlay, PicturesDifferWhereTheShellsFly) {
    {
        Game g(Store(1, 1), kWide);
        ASSERT_TRUE(g.h.booted());
        g.h.RunFrames(1);
        ASSERT_TRUE(g.DriveTo(2));
        ExpectShellsMoveInThePicture(g, "ClassicBullet", "level 2");
    }
    {
        Game g(LastLevelStore(1), kWide);
        ASSERT_TRUE(g.h.booted());
        ASSERT_TRUE(g.RunUntil(60.0, [&] {
            auto* p = g.h.Find<CanvasReach100Level>();
            return p && p->btnRestart && p->btnRestart->interactable();
        }));
        g.h.Find<CanvasReach100Level>()->ButtonRestart();
        ASSERT_TRUE(g.RunUntil(30.0, [&] { return g.gc().currentLevel == 1 && Tank::instance && Tank::instance->isMoving; }));
        ASSERT_TRUE(g.RunUntil(30.0, [&] { return !Tank::instance->isMoving; }));
        ExpectShellsMoveInThePicture(g, "GreenBullet", "after a reset");
    }
}

// --- Announcements -----------------------------------------------------------------------------

// The announcement a census entry belongs to, or empty: each panel by a piece only it draws.
std::string AnnouncementOf(const CensusEntry& e) {
    if (e.canvas == "CanvasPopUp") return "offline popup";
    if (e.canvas == "CanvasBossFight") return "banner";
    if (e.canvas == "CanvasReach100Level") return "end-of-run panel";
    if (e.canvas == "CanvasHints") return "hint";
    if (e.name == "pageWelcome" || e.name == "txtWelcome") return "welcome card";
    if (e.canvas == "CanvasItem" && (e.name == "TxtCongrat" || e.name == "ImgWeapon" || e.name == "TxtMsg"))
        return "unlock panel";
    // Its dimming overlay, named as the item buttons' cooldown overlays but screen-wide.
    if (e.canvas == "CanvasItem" && e.name == "ImgOverlay" && e.w > 400.0f) return "unlock panel";
    return {};
}

// The announcements drawn in the frame (anything drawn at all, fading ones too).
std::set<std::string> AnnouncementsDrawn(const FrameCensus& c) {
    std::set<std::string> out;
    for (const CensusEntry& e : c.entries())
        if (e.drawn && e.alpha > 0.0f)
            if (std::string a = AnnouncementOf(e); !a.empty()) out.insert(a);
    return out;
}

// What is wrong with the frame's texts: one line for each text that is not wholly on the screen
// (world texts only while the camera stands: a grid scrolls in over the edge) or that a panel of
// another canvas covers (a quarter of it or more, at half opacity or more). An announcement
// lies over the game by design (the popup over the item bar); nothing may lie over an
// announcement's own texts.
std::string TextFaults(const FrameCensus& c, bool cameraStands) {
    std::ostringstream out;
    for (const CensusEntry& t : c.entries()) {
        if (!t.drawn || t.alpha < 0.1f || (t.kind != CensusEntry::Kind::UiText && t.kind != CensusEntry::Kind::WorldText))
            continue;
        if ((t.ui() || cameraStands) && !t.Inside(c.width(), c.height()))
            out << "'" << t.text << "' (" << t.name << ") leaves the screen at " << t.x << "," << t.y << " " << t.w
                << "x" << t.h << "\n";
        if (!t.ui()) continue;
        for (const CensusEntry* o : c.DrawnOver(t)) {
            if (o->kind != CensusEntry::Kind::UiImage || o->canvas == t.canvas || o->alpha < 0.5f) continue;
            if (!AnnouncementOf(*o).empty() && AnnouncementOf(t).empty()) continue;
            const float ix = std::min(t.x + t.w, o->x + o->w) - std::max(t.x, o->x);
            const float iy = std::min(t.y + t.h, o->y + o->h) - std::max(t.y, o->y);
            if (ix * iy >= 0.25f * t.w * t.h)
                out << "'" << t.text << "' (" << t.canvas << "/" << t.name << ") is covered by " << o->canvas << "/"
                    << o->name << "\n";
        }
    }
    return out.str();
}

class Announcements : public ::testing::TestWithParam<glm::ivec2> {};

// Back after two hours on the level before the first boss with an unlock: the offline popup,
// the welcome card, the unlock panel and the boss banner all want the screen. They take turns,
// one drawn at a time, and every text drawn stays on the screen and uncovered.
TEST_P(Announcements, TakeTurnsAndLeaveEveryTextReadable) {
    const auto closed = std::chrono::floor<GameData::Ticks>(ManualClock::DefaultStart() - std::chrono::hours(2));
    Game g("KEY_LEVEL : 19 : System.Int32 ; KEY_AUTO_USE : False : System.Boolean ; KEY_LAST_TIME_CLOSE_APP : " +
               std::to_string(GameData::DateTimeToBinary(closed)) + " : System.String",
           GetParam());
    ASSERT_TRUE(g.h.booted());
    std::set<std::string> seen;
    std::string faults;
    auto look = [&](int frames) {
        for (int i = 0; i < frames; i += 3) {
            g.h.RunFrames(3);
            const FrameCensus c = g.h.Census();
            const std::set<std::string> drawn = AnnouncementsDrawn(c);
            std::string names;
            for (const std::string& n : drawn) names += n + "; ";
            ASSERT_LE(drawn.size(), 1u) << "at frame " << g.h.frame() << ": " << names;
            seen.insert(drawn.begin(), drawn.end());
            if (faults.size() < 2000) faults += TextFaults(c, Tank::instance && !Tank::instance->isMoving);
        }
    };
    look(60);
    ASSERT_TRUE(CanvasPopUp::instance->gameObject().activeSelf());
    CanvasPopUp::instance->ButtonGetMoney();
    g.ClearLevel();  // level 20: the boss, and the second item unlocks
    look(20 * 60);
    for (const char* a : {"offline popup", "welcome card", "unlock panel", "banner"})
        EXPECT_TRUE(seen.count(a)) << a << " was shown";
    EXPECT_EQ(faults, "");
}

// The game plays on behind an offline popup that the player leaves open: the boss level and its
// bonus level pass meanwhile. Once it is collected the unlock panel still comes (the item is
// due), but no banner of a level that is over: a banner is only drawn on the kind of level it
// announces.
TEST(PicturePlay, ABannerWhoseLevelIsOverByItsTurnIsNotShown) {
    const auto closed = std::chrono::floor<GameData::Ticks>(ManualClock::DefaultStart() - std::chrono::hours(2));
    Game g("KEY_LEVEL : 19 : System.Int32 ; KEY_AUTO_USE : False : System.Boolean ; KEY_LAST_TIME_CLOSE_APP : " +
               std::to_string(GameData::DateTimeToBinary(closed)) + " : System.String",
           kWide);
    ASSERT_TRUE(g.h.booted());
    g.h.RunFrames(60);
    ASSERT_TRUE(CanvasPopUp::instance->gameObject().activeSelf());
    ASSERT_TRUE(g.DriveTo(21)) << "level " << g.gc().currentLevel;
    ASSERT_TRUE(CanvasPopUp::instance->gameObject().activeSelf()) << "left open all along";
    CanvasPopUp::instance->ButtonGetMoney();
    std::set<std::string> seen;
    for (int i = 0; i < 15 * 60; i += 3) {
        g.h.RunFrames(3);
        const std::set<std::string> drawn = AnnouncementsDrawn(g.h.Census());
        seen.insert(drawn.begin(), drawn.end());
        ASSERT_EQ(drawn.count("banner"), 0u) << "at frame " << g.h.frame() << " on level " << g.gc().currentLevel
                                             << (g.gc().isBonus ? " (bonus)" : "");
    }
    EXPECT_TRUE(seen.count("unlock panel"));
    EXPECT_TRUE(CanvasItem::instance->listBtnItem[1]->isUnlocked);
}

INSTANTIATE_TEST_SUITE_P(PicturePlay, Announcements, ::testing::Values(kWide, kTall),
                         [](const ::testing::TestParamInfo<glm::ivec2>& i) {
                             return i.param.x > i.param.y ? std::string("Wide") : std::string("Tall");
                         });

}  // namespace
