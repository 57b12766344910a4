// What a player reads, at the window shapes the game is played in (16:9, 4:3 and portrait 9:16),
// asked of the drawn frame: no text under 12 pixels (the census's box of a line, its height),
// every text inside the screen, and on a portrait screen the grid across the width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "flow/FloatingLabels.h"
#include "integration/MainGameOptions.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/input/Script.h"
#include "platform/input/ScriptPlayer.h"
#include "support/LogCapture.h"
#include "support/TestDataDir.h"
#include "support/TestHarness.h"

namespace {

struct Shape {
    const char* name;
    glm::ivec2 size;
};
constexpr Shape kShapes[] = {{"16:9", {1280, 720}}, {"4:3", {1024, 768}}, {"9:16", {720, 1280}}};

void Play(TestHarness& h, const std::string& text) {
    ASSERT_EQ(h.PlayScript(text, "readable script"), "");
    h.RunSeconds(0.5);
}

// Every text drawn too small or (partly) off the screen, one a line.
std::string Unreadable(const FrameCensus& c) {
    std::ostringstream out;
    for (const CensusEntry& e : c.entries()) {
        if (!e.drawn || (e.kind != CensusEntry::Kind::UiText && e.kind != CensusEntry::Kind::WorldText)) continue;
        if (e.h < 12.0f || !e.Inside(c.width(), c.height()))
            out << e.name << " \"" << e.text << "\" at " << e.x << "," << e.y << " " << e.w << "x" << e.h << "\n";
    }
    return out.str();
}

TEST(ReadablePlay, EveryTextIsTwelvePixelsOrMoreAndOnTheScreenAtEveryShape) {
    LogCapture quiet;
    // The first start (the aiming hint), a level with long numbers and its upgrade hint, and the
    // screens a player opens: the settings, the booster panel.
    struct Moment {
        const char* name;
        const char* prefs;
        const char* script;
    };
    const Moment moments[] = {
        {"first start", "", ""},
        {"level 120", "KEY_LEVEL : 120 : System.Int32 ; KEY_HINT_AIM : True : System.Boolean", ""},
        {"level 500, the settings", "KEY_LEVEL : 500 : System.Int32", "1 tap @buttonSettings\n"},
        {"a booster panel", "KEY_LEVEL : 30 : System.Int32", "1 tap @buttonBoosterCooldown\n"},
    };
    for (const Shape& s : kShapes) {
        for (const Moment& m : moments) {
            TestDataDir data("readable", m.prefs);
            TestHarness::Options o = MainGameOptions(5);
            o.dataDir = data.dir;
            o.screenSize = s.size;
            TestHarness h(o);
            h.RunSeconds(3.0);
            if (*m.script) Play(h, m.script);
            EXPECT_EQ(Unreadable(h.Census()), "") << s.name << ", " << m.name;
        }
    }
}

// Portrait: the view fits the grid, not the whole field with the tank, so the blocks are not a
// strip at the bottom; the grid stays whole on the screen, clear of the item bar.
TEST(ReadablePlay, APortraitScreenShowsTheGridAcrossItsWidth) {
    LogCapture quiet;
    TestDataDir data("readable", "KEY_LEVEL : 120 : System.Int32 ; KEY_HINT_AIM : True : System.Boolean");
    TestHarness::Options o = MainGameOptions(5);
    o.dataDir = data.dir;
    o.screenSize = {720, 1280};
    TestHarness h(o);
    h.RunSeconds(3.0);
    const FrameCensus c = h.Census();
    float left = 1e9f, right = -1e9f, barRight = -1e9f;
    for (const CensusEntry& e : c.entries()) {
        if (!e.drawn) continue;
        if (e.kind == CensusEntry::Kind::Sprite && e.name.rfind("cellmold_", 0) == 0) {
            left = std::min(left, e.x);
            right = std::max(right, e.x + e.w);
            EXPECT_TRUE(e.Inside(c.width(), c.height())) << e.name;
        }
        if (e.ui() && e.name.rfind("ButtonItem", 0) == 0) barRight = std::max(barRight, e.x + e.w);
    }
    ASSERT_LT(left, right);
    EXPECT_GT(right - left, 0.7f * c.width()) << "the grid across the width";
    EXPECT_GT(left, barRight) << "clear of the item bar";
}

// Every hint card stands in the sky under the top bar at each shape, over no block of a tall
// grid (level 900) and over no picture of the other canvases (the bars, the strips).
TEST(ReadablePlay, AHintCardCoversNoBlockAndNoButtonAtEveryShape) {
    LogCapture quiet;
    const std::string done = " : True : System.Boolean ; ";
    const struct {
        const char* hint;
        std::string prefs;
    } hints[] = {
        {"hintAim", "KEY_LEVEL : 900 : System.Int32"},
        {"hintUpgrade", "KEY_HINT_AIM" + done + "KEY_LEVEL : 900 : System.Int32"},
        {"hintItem", "KEY_HINT_AIM" + done + "KEY_HINT_UPGRADE" + done + "KEY_LEVEL : 900 : System.Int32"},
        {"hintBoss",
         "KEY_HINT_AIM" + done + "KEY_HINT_UPGRADE" + done + "KEY_HINT_ITEM" + done + "KEY_LEVEL : 899 : System.Int32"},
        {"hintBooster", "KEY_HINT_AIM" + done + "KEY_HINT_UPGRADE" + done + "KEY_HINT_ITEM" + done +
                            "KEY_DIAMOND : 100 : System.Int32 ; KEY_LEVEL : 900 : System.Int32"},
    };
    for (const Shape& s : kShapes) {
        for (const auto& hint : hints) {
            TestDataDir data("readable", hint.prefs);
            TestHarness::Options o = MainGameOptions(5);
            o.dataDir = data.dir;
            o.screenSize = s.size;
            TestHarness h(o);
            h.RunSeconds(4.0);  // after the boss banner of level 900
            const FrameCensus c = h.Census();
            const CensusEntry* card = nullptr;
            for (const CensusEntry& e : c.entries())
                if (e.drawn && e.name == hint.hint && e.kind == CensusEntry::Kind::UiImage) card = &e;
            ASSERT_NE(card, nullptr) << s.name << ": " << hint.hint << " not drawn";
            EXPECT_TRUE(card->Inside(c.width(), c.height())) << s.name << ", " << hint.hint;
            int blocks = 0;
            for (const CensusEntry& e : c.entries()) {
                if (!e.drawn || &e == card) continue;
                const bool block = !e.ui() && e.kind == CensusEntry::Kind::Sprite && e.name.rfind("cellmold_", 0) == 0;
                blocks += block ? 1 : 0;
                const bool button = e.ui() && e.canvas != card->canvas && e.kind == CensusEntry::Kind::UiImage;
                if ((block || button) && e.Overlaps(*card))
                    ADD_FAILURE() << s.name << ": " << hint.hint << " covers " << e.canvas << "/" << e.name << " at "
                                  << e.x << "," << e.y << " " << e.w << "x" << e.h;
            }
            EXPECT_GT(blocks, 20) << s.name << ": the grid of level 900 drawn";
        }
    }
}

// Damage labels at level 900 with every item firing and a gun of power 10^14 (labels of 15
// digits): no label is painted over a block's number, and every label is wholly on the screen,
// at 16:9 and 9:16, looked at every quarter second; a label of 15 digits started at either edge
// of the view is moved in whole.
TEST(ReadablePlay, DamageLabelsCoverNoBlockNumberAndStayOnTheScreen) {
    LogCapture quiet;
    for (const Shape& s : {kShapes[0], kShapes[2]}) {
        TestDataDir data("readable",
                         "KEY_LEVEL : 900 : System.Int32 ; KEY_AUTO_USE : True : System.Boolean ; "
                         "KEY_TANK_POWER : 100000000000000 : System.Int64 ; KEY_HINT_AIM : True : System.Boolean");
        TestHarness::Options o = MainGameOptions(5);
        o.dataDir = data.dir;
        o.screenSize = s.size;
        TestHarness h(o);
        h.RunSeconds(2.0);
        const auto damage = [](const CensusEntry& e) {
            return e.drawn && e.kind == CensusEntry::Kind::WorldText && !e.text.empty() && e.text[0] == '-';
        };
        int labels = 0, overNumbers = 0;
        std::size_t longest = 0;
        for (int look = 0; look < 24; ++look) {
            h.RunSeconds(0.25);
            const FrameCensus c = h.Census();
            for (const CensusEntry& e : c.entries()) {
                if (!damage(e)) continue;
                ++labels;
                longest = std::max(longest, e.text.size());
                EXPECT_TRUE(e.Inside(c.width(), c.height()))
                    << s.name << ": \"" << e.text << "\" at " << e.x << "," << e.y << " " << e.w << "x" << e.h;
            }
            for (const CensusEntry& n : c.entries()) {
                if (!n.drawn || n.kind != CensusEntry::Kind::WorldText || n.name != "Text") continue;
                for (const CensusEntry* over : c.DrawnOver(n)) {
                    if (!damage(*over)) continue;
                    ++overNumbers;
                    ADD_FAILURE() << s.name << ": \"" << over->text << "\" painted over the number \"" << n.text
                                  << "\"";
                }
            }
        }
        EXPECT_GT(labels, 20) << s.name;
        EXPECT_GE(longest, 16u) << s.name << ": a label of 15 digits and its sign";
        EXPECT_EQ(overNumbers, 0) << s.name;

        const Camera& camera = *Camera::main();
        const glm::vec3 middle = camera.transform().position();
        const float half = camera.orthographicSize() * camera.aspect();
        for (const float x : {middle.x - half + 0.2f, middle.x + half - 0.2f}) {
            FloatingLabels::DamageFly(glm::vec3(x, middle.y, 0.0f), 999999999999999);
            h.RunFrame();
            const FrameCensus c = h.Census();
            int found = 0;
            for (const CensusEntry& e : c.entries()) {
                if (!e.drawn || e.text != "-999999999999999") continue;
                ++found;
                EXPECT_TRUE(e.Inside(c.width(), c.height())) << s.name << ": at " << e.x << ", " << e.w << " wide";
            }
            EXPECT_EQ(found, 1) << s.name;
            h.RunSeconds(1.0);
        }
    }
}

}  // namespace
