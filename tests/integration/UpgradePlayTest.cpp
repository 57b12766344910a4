// The upgrade strip in the real main scene, played with scripts through the mouse's input
// path, headless and seeded: purchases and their prices, the reload-speed levels that add a
// bullet, the cap, the overlay's states, the save round trip, failing scripts, and a recording
// made in a window replayed headless.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/BaseValue.h"
#include "core/ExtraPrefKey.h"
#include "core/PlayerPrefKey.h"
#include "flow/GameController.h"
#include "integration/MainGameOptions.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Button.h"
#include "platform/render/Camera.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/frame/ManualClock.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/render/RendererModule.h"
#include "platform/frame/Screen.h"
#include "platform/input/Script.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/input/ScriptRecorder.h"
#include "support/TestHarness.h"
#include "platform/ui/Text.h"
#include "platform/frame/Time.h"
#include "platform/ui/UIRect.h"
#include "platform/render/WindowModule.h"
#include "scenes/MainGameRefs.h"
#include "support/SavedFile.h"
#include "support/TestDataDir.h"
#include "upgrades/ButtonUpgrade.h"
#include "upgrades/CanvasUpgrade.h"
#include "weapons/Gun.h"

namespace fs = std::filesystem;

namespace {

// The save file's entries by key ("key : value : type ; …" → value).
std::map<std::string, std::string> Saved(const fs::path& dir) {
    std::map<std::string, std::string> out;
    const std::string s = FileText(dir / PlayerPrefs::FileName);
    std::size_t at = 0;
    while (at < s.size()) {
        std::size_t end = s.find(" ; ", at);
        if (end == std::string::npos) end = s.size();
        const std::string entry = s.substr(at, end - at);
        const std::size_t a = entry.find(" : ");
        const std::size_t b = entry.find(" : ", a + 3);
        if (a != std::string::npos && b != std::string::npos) out[entry.substr(0, a)] = entry.substr(a + 3, b - a - 3);
        at = end + 3;
    }
    return out;
}

// A data folder holding a hand-written save file; removed with the object.
struct Store : TestDataDir {
    explicit Store(const std::string& prefs) : TestDataDir("upgrade", prefs) {}
    std::string text() const { return FileText(dir / PlayerPrefs::FileName); }
};

std::string Entry(std::string_view key, const std::string& value, const char* type) {
    return std::string(key) + " : " + value + " : " + type;
}
std::string Int(std::string_view key, long long v) { return Entry(key, std::to_string(v), "System.Int32"); }
std::string Long(std::string_view key, long long v) { return Entry(key, std::to_string(v), "System.Int64"); }
std::string Join(const std::vector<std::string>& entries) {
    std::string s;
    for (const std::string& e : entries) s += (s.empty() ? "" : " ; ") + e;
    return s;
}

Script Parsed(const std::string& text) {
    std::string error;
    std::optional<Script> s = Script::Parse(text, "play.txt", &error);
    EXPECT_TRUE(s) << error;
    return s ? *s : Script{};
}

// The main scene on a store, with a script; frames until the script is done.
struct Game {
    TestHarness h;
    ScriptPlayer* player = nullptr;

    explicit Game(const Store& store, std::uint64_t seed = 3) : h(Options(store, seed)) {}
    static TestHarness::Options Options(const Store& store, std::uint64_t seed) {
        TestHarness::Options o = MainGameOptions(seed);
        o.screenSize = {1280, 720};
        o.dataDir = store.dir;
        o.keepDataDir = true;
        return o;
    }
    void Play(const std::string& script) {
        auto p = std::make_unique<ScriptPlayer>(Parsed(script), &h.clock());
        player = p.get();
        h.engine().AddModule(std::move(p));
        for (int i = 0; i < 60 * 60 && !player->finished() && !h.engine().hasQuit(); ++i) h.RunFrame();
        EXPECT_FALSE(player->failed()) << player->error();
    }
    // No shots, so no coins but the script's purchases change the count.
    static void HoldFire() { Gun::instance->SetEnabled(false); }
    static CanvasUpgrade& panel() { return *CanvasUpgrade::instance; }
    static ButtonUpgrade& power() { return *panel().buttonUpgradePower; }
    static ButtonUpgrade& reload() { return *panel().buttonUpgradeReloadSpeed; }
    static ButtonUpgrade& offline() { return *panel().buttonUpgradeOfflineEaring; }
    static bool overlay(const ButtonUpgrade& b) { return b.imgOverlay->gameObject().activeSelf(); }
};

std::string Repeat(const std::string& line, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += line + "\n";
    return s;
}

// What every purchase of the ten costs (level 1 to 10): the single-precision series.
constexpr long long kTenPowerPrices = 100 + 110 + 121 + 133 + 146 + 160 + 176 + 193 + 212 + 233;

TEST(UpgradePlay, TenPowerTapsFromAHundredThousandCoins) {
    std::string firstRun;
    for (int run = 0; run < 2; ++run) {
        Store store(Long(PlayerPrefKey::KEY_COIN, 100000));
        {
            Game g(store);
            g.Play(Repeat("0 tap @buttonUpgradePower", 10));
            EXPECT_EQ(g.h.frame(), 20) << "ten taps, each down one frame and up the next";
            EXPECT_EQ(Game::power().upgradeData.level, 11);
            EXPECT_EQ(Gun::instance->power, 13) << "1, +1 for levels 2-9, +2 for levels 10 and 11";
            EXPECT_EQ(Game::power().txtLevel->text(), "等级 11");
            EXPECT_EQ(Game::power().txtPrice->text(), "O 256");
            g.h.Quit();
        }
        std::map<std::string, std::string> saved = Saved(store.dir);
        EXPECT_EQ(saved["KEY_UPGRADE_LEVEL_POWER"], "11");
        EXPECT_EQ(saved["KEY_UPGRADE_PRICE_POWER"], "256");
        EXPECT_EQ(saved["KEY_COIN"], std::to_string(100000 - kTenPowerPrices));  // 98416
        EXPECT_EQ(saved["KEY_TANK_POWER"], "13");
        // Seeded and on the virtual clock, the save is the same on every run.
        if (run == 0)
            firstRun = store.text();
        else
            EXPECT_EQ(store.text(), firstRun);
    }
}

// One tap at ×10 buys what ten single taps buy: the same levels, price, gun and coins.
TEST(UpgradePlay, OneTapAtTimesTenIsTenTaps) {
    Store store(Long(PlayerPrefKey::KEY_COIN, 100000));
    {
        Game g(store);
        g.Play("0 tap @buttonBuyAmount\n0 tap @buttonUpgradePower\n");
        EXPECT_EQ(Game::panel().txtBuyAmount->text(), "x10");
        EXPECT_EQ(Game::power().upgradeData.level, 11);
        EXPECT_EQ(Gun::instance->power, 13);
        g.h.Quit();
    }
    std::map<std::string, std::string> saved = Saved(store.dir);
    EXPECT_EQ(saved["KEY_UPGRADE_LEVEL_POWER"], "11");
    EXPECT_EQ(saved["KEY_UPGRADE_PRICE_POWER"], "256");
    EXPECT_EQ(saved["KEY_COIN"], "98416");
    EXPECT_EQ(saved["KEY_TANK_POWER"], "13");
    EXPECT_EQ(saved["KEY_SETTING_BUY_AMOUNT"], "10");
}

// Every buy amount ends where as many single taps end: the coins running out, the special
// reload levels (their value included) and the cap.
TEST(UpgradePlay, EveryBuyAmountEndsWhereSingleTapsEnd) {
    struct Case {
        const char* name;
        UpgradeType type;
        int amount;  // levels a tap buys; 0 as many as the coins pay for
        long long coins;
        int resets, level;
        long long price;
    };
    const Case cases[] = {
        {"x10 through level 70", UpgradeType::ReloadSpeed, 10, 100000000, 1, 65, 1000},
        {"x100 through 70 and 140", UpgradeType::ReloadSpeed, 100, 1000000000000000, 1, 60, 1000},
        {"x10 into the cap", UpgradeType::ReloadSpeed, 10, 100000000, 1, 195, 1000},
        {"x10 through 100, later tank", UpgradeType::ReloadSpeed, 10, 100000000, 2, 95, 1000},
        {"MAX, coins run out", UpgradeType::Power, 0, 5000, 1, 1, 100},
        {"x100, coins run out", UpgradeType::Power, 100, 3000, 1, 1, 100},
        {"x10, offline rate", UpgradeType::OfflineEarning, 10, 100000, 1, 1, 80},
        {"MAX, a fortune", UpgradeType::Power, 0, 9000000000000000000, 1, 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct End {
            int32_t level;
            int64_t price, coins;
            double value;
            double gun;
        };
        auto play = [&c](bool oneTap) {
            const std::string_view levelKey = c.type == UpgradeType::Power ? PlayerPrefKey::KEY_UPGRADE_LEVEL_POWER
                                              : c.type == UpgradeType::ReloadSpeed
                                                  ? PlayerPrefKey::KEY_UPGRADE_LEVEL_RELOADSPEED
                                                  : PlayerPrefKey::KEY_UPGRADE_LEVEL_OFFLINEEARNING;
            const std::string_view priceKey = c.type == UpgradeType::Power ? PlayerPrefKey::KEY_UPGRADE_PRICE_POWER
                                              : c.type == UpgradeType::ReloadSpeed
                                                  ? PlayerPrefKey::KEY_UPGRADE_PRICE_RELOADSPEED
                                                  : PlayerPrefKey::KEY_UPGRADE_PRICE_OFFLINEEARNING;
            Store store(Join({Long(PlayerPrefKey::KEY_COIN, c.coins), Int(PlayerPrefKey::KEY_NUM_OF_TIME_RESET, c.resets),
                              Int(levelKey, c.level), Long(priceKey, c.price),
                              Int(ExtraPrefKey::KEY_SETTING_BUY_AMOUNT, oneTap ? c.amount : 1)}));
            Game g(store);
            Game::HoldFire();
            g.h.RunFrame();
            ButtonUpgrade& b = c.type == UpgradeType::Power         ? Game::power()
                               : c.type == UpgradeType::ReloadSpeed ? Game::reload()
                                                                    : Game::offline();
            const char* name = c.type == UpgradeType::Power         ? "@buttonUpgradePower"
                               : c.type == UpgradeType::ReloadSpeed ? "@buttonUpgradeReloadSpeed"
                                                                    : "@buttonUpgradeOfflineEaring";
            if (oneTap) {
                g.Play(std::string("0 tap ") + name + "\n");
            } else {
                // Single taps through the click handler until the amount is bought or nothing more is.
                for (int i = 0; c.amount == 0 || i < c.amount; ++i) {
                    const int64_t before = GameController::instance->coin;
                    if (b.upgradeData.level >= BaseValue::limit_upgrade_reloadspeed && c.type == UpgradeType::ReloadSpeed)
                        break;
                    if (c.type == UpgradeType::Power)
                        Game::panel().UpgradePower();
                    else if (c.type == UpgradeType::ReloadSpeed)
                        Game::panel().UpgradeReloadSpeed();
                    else
                        Game::panel().UpgradeOfflineEarning();
                    if (GameController::instance->coin == before) break;
                }
            }
            const double gun = c.type == UpgradeType::Power         ? static_cast<double>(Gun::instance->power)
                               : c.type == UpgradeType::ReloadSpeed ? Gun::instance->reloadSpeed
                                                                    : GameController::instance->offlineEarning;
            return End{b.upgradeData.level, b.upgradeData.currentPrice, GameController::instance->coin,
                       b.upgradeData.value, gun};
        };
        const End taps = play(false);
        const End tap = play(true);
        EXPECT_GT(taps.level, c.level);
        EXPECT_EQ(tap.level, taps.level);
        EXPECT_EQ(tap.price, taps.price);
        EXPECT_EQ(tap.coins, taps.coins);
        EXPECT_DOUBLE_EQ(tap.value, taps.value);
        if (c.resets == 1) {
            EXPECT_DOUBLE_EQ(tap.gun, taps.gun);
        }
    }
}

// The buttons show what one tap buys now: the levels and their price; while not even one is
// paid for, what a full tap costs.
TEST(UpgradePlay, TheButtonsShowWhatOneTapBuys) {
    struct Case {
        int amount;
        long long coins;
        const char* level;
        const char* price;
    };
    const Case cases[] = {
        {1, 500, "等级 1", "O 100"},          {10, 100000, "等级 1 +10", "O 1584"},
        {10, 500, "等级 1 +4", "O 464"},       {10, 50, "等级 1 +10", "O 1584"},
        {0, 500, "等级 1 +4", "O 464"},        {0, 50, "等级 1 +1", "O 100"},
        {100, 1000, "等级 1 +7", "O 946"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " with " + std::to_string(c.coins));
        Store store(Join({Long(PlayerPrefKey::KEY_COIN, c.coins), Int(ExtraPrefKey::KEY_SETTING_BUY_AMOUNT, c.amount)}));
        Game g(store);
        Game::HoldFire();
        g.h.RunFrame();
        EXPECT_EQ(Game::power().txtLevel->text(), c.level);
        EXPECT_EQ(Game::power().txtPrice->text(), c.price);
        EXPECT_EQ(Game::power().interactable(), c.coins >= 100);
    }
}

// The buy-amount button goes round ×1 → ×10 → ×100 → MAX → ×1, and a restart keeps the choice.
TEST(UpgradePlay, TheBuyAmountCyclesAndIsKept) {
    Store store(Long(PlayerPrefKey::KEY_COIN, 10));
    {
        Game g(store);
        Game::HoldFire();
        g.h.RunFrame();
        EXPECT_EQ(Game::panel().txtBuyAmount->text(), "x1");
        for (const char* label : {"x10", "x100", "MAX", "x1", "x10", "x100"}) {
            g.Play("0 tap @buttonBuyAmount\n");
            EXPECT_EQ(Game::panel().txtBuyAmount->text(), label);
        }
        g.h.Quit();
    }
    EXPECT_EQ(Saved(store.dir)["KEY_SETTING_BUY_AMOUNT"], "100");
    Game g(store);
    g.h.RunFrame();
    EXPECT_EQ(Game::panel().txtBuyAmount->text(), "x100");
    EXPECT_EQ(Game::power().levelsPerTap, 100);
}

TEST(UpgradePlay, ExactlyEnoughCoinsBuysAndLeavesNothing) {
    Store store(Long(PlayerPrefKey::KEY_COIN, 100));
    Game g(store);
    Game::HoldFire();
    g.h.RunFrame();
    EXPECT_EQ(Game::power().txtPrice->text(), "O 100");
    EXPECT_EQ(Game::power().txtLevel->text(), "等级 1");
    EXPECT_TRUE(Game::power().interactable());
    EXPECT_FALSE(Game::overlay(Game::power()));
    EXPECT_FALSE(Game::reload().interactable()) << "120 coins";
    EXPECT_TRUE(Game::overlay(Game::reload()));
    g.Play("0 tap @buttonUpgradePower\n");
    EXPECT_EQ(GameController::instance->coin, 0);
    EXPECT_EQ(Game::power().upgradeData.level, 2);
    EXPECT_EQ(Game::power().upgradeData.currentPrice, 110);
    EXPECT_FALSE(Game::power().interactable());
    EXPECT_TRUE(Game::overlay(Game::power()));
}

// The reload speed of the levels that add a bullet, and the steps around them.
TEST(UpgradePlay, ReloadSpeedLevelsThatAddABullet) {
    struct Case {
        int resets;                 // 1: the first tank
        int level;                  // before the purchases
        double stored;              // the gun's saved reload speed
        std::vector<double> after;  // the value after each purchase
    };
    const double step = static_cast<double>(BaseValue::upgrade_level_reloadspeed);  // 0.05 as float
    const Case cases[] = {
        {1, 69, 5.4, {3.0, 3.0 + step}},   // 70 starts again from 3.0 though 5.4 was higher; 71 is 3.05
        {1, 139, 9.0, {5.0, 5.0 + step}},  // 140: 5.0
        {1, 99, 6.9, {6.9 + step}},        // 100 is special only for the later tanks
        {2, 99, 6.9, {3.5, 3.5 + step}},   // later tanks: 100 starts again from 3.5
        {2, 69, 5.4, {5.4 + step}},        // and 70 is an ordinary level there
    };
    for (const Case& c : cases) {
        Store store(Join({Long(PlayerPrefKey::KEY_COIN, 100000000), Int(PlayerPrefKey::KEY_NUM_OF_TIME_RESET, c.resets),
                          Int(PlayerPrefKey::KEY_UPGRADE_LEVEL_RELOADSPEED, c.level),
                          Long(PlayerPrefKey::KEY_UPGRADE_PRICE_RELOADSPEED, 1000),
                          Entry(PlayerPrefKey::KEY_TANK_RELOADSPEED, Script::Number(c.stored), "System.String")}));
        Game g(store);
        g.h.RunFrame();
        // The second tank's gun is not part of this build, so its button has no gun to read the
        // stored rate from: it is given by hand.
        if (c.resets != 1) Game::reload().upgradeData.value = c.stored;
        ASSERT_DOUBLE_EQ(Game::reload().upgradeData.value, c.stored);
        for (std::size_t i = 0; i < c.after.size(); ++i) {
            g.Play("0 tap @buttonUpgradeReloadSpeed\n");
            SCOPED_TRACE("resets " + std::to_string(c.resets) + ", level " + std::to_string(c.level + 1 + int(i)));
            EXPECT_DOUBLE_EQ(Game::reload().upgradeData.value, c.after[i]);
            if (c.resets == 1) {
                ASSERT_NE(Gun::instance, nullptr);
                EXPECT_DOUBLE_EQ(Gun::instance->reloadSpeed, c.after[i]);
                EXPECT_EQ(Gun::GetReloadSpeedLevel(), c.level + 1 + static_cast<int>(i));
            }
        }
    }
}

TEST(UpgradePlay, ReloadSpeedStopsAtItsCap) {
    Store store(Join({Long(PlayerPrefKey::KEY_COIN, 100000000), Int(PlayerPrefKey::KEY_UPGRADE_LEVEL_RELOADSPEED, 199),
                      Long(PlayerPrefKey::KEY_UPGRADE_PRICE_RELOADSPEED, 1000)}));
    Game g(store);
    g.h.RunFrame();
    ButtonUpgrade& b = Game::reload();
    EXPECT_TRUE(b.interactable());
    g.Play("0 tap @buttonUpgradeReloadSpeed\n");
    EXPECT_EQ(b.upgradeData.level, 200);
    EXPECT_EQ(b.txtLevel->text(), "最高等级");
    EXPECT_EQ(b.txtPrice->text(), "MAX") << "the price pill says so instead of standing empty";
    EXPECT_FALSE(b.interactable());
    EXPECT_TRUE(Game::overlay(b));
    // Later coin changes leave it disabled; a tap on it buys nothing and plays the disabled sound.
    GameController::instance->AddCoin(5, glm::vec3(0.0f));
    Game::panel().UpdateAllButtonUpgradeInteraction(1e18);
    EXPECT_FALSE(b.interactable());
    AudioSystem::Get().ClearHistory();
    const int64_t coins = GameController::instance->coin;
    g.Play("0 tap @buttonUpgradeReloadSpeed\n");
    EXPECT_EQ(GameController::instance->coin, coins);
    EXPECT_EQ(b.upgradeData.level, 200);
    bool disabledSound = false;
    for (const AudioSystem::PlayRecord& r : AudioSystem::Get().History())
        disabledSound |= r.clip.find("Sounds/03_button_disabled") != std::string::npos;
    EXPECT_TRUE(disabledSound);
    g.h.Quit();
    EXPECT_EQ(Saved(store.dir)["KEY_UPGRADE_LEVEL_RELOADSPEED"], "200");
}

TEST(UpgradePlay, TheOfflineButtonTakesTheStoredRateAfterARestart) {
    Store store(Join({Long(PlayerPrefKey::KEY_COIN, 1000),
                      Entry(PlayerPrefKey::KEY_UPGRADE_VALUE_OFFLINEEARNING, "12", "System.Single"),
                      Int(PlayerPrefKey::KEY_UPGRADE_LEVEL_OFFLINEEARNING, 8),
                      Long(PlayerPrefKey::KEY_UPGRADE_PRICE_OFFLINEEARNING, 151)}));
    Game g(store);
    Game::HoldFire();
    g.h.RunFrame();
    EXPECT_DOUBLE_EQ(Game::offline().upgradeData.value, 12.0);
    g.Play("0 tap @buttonUpgradeOfflineEaring\n");
    EXPECT_DOUBLE_EQ(GameController::instance->offlineEarning, 13.0);
    EXPECT_EQ(GameController::instance->coin, 1000 - 151);
    EXPECT_EQ(Game::offline().upgradeData.currentPrice, 166);
    g.h.Quit();
    EXPECT_EQ(Saved(store.dir)["KEY_UPGRADE_VALUE_OFFLINEEARNING"], "13");
    EXPECT_EQ(Saved(store.dir)["KEY_UPGRADE_LEVEL_OFFLINEEARNING"], "9");
}

// Every level and price goes from the store to the buttons and back unchanged.
TEST(UpgradePlay, LevelsAndPricesSurviveLoadAndSave) {
    const std::vector<std::string> entries = {
        Int(PlayerPrefKey::KEY_UPGRADE_LEVEL_POWER, 57),
        Long(PlayerPrefKey::KEY_UPGRADE_PRICE_POWER, 19936),
        Int(PlayerPrefKey::KEY_UPGRADE_LEVEL_RELOADSPEED, 200),
        Long(PlayerPrefKey::KEY_UPGRADE_PRICE_RELOADSPEED, 987654321),
        Int(PlayerPrefKey::KEY_UPGRADE_LEVEL_OFFLINEEARNING, 3),
        Long(PlayerPrefKey::KEY_UPGRADE_PRICE_OFFLINEEARNING, 96),
        Long(PlayerPrefKey::KEY_TANK_POWER, 210),
        Long(PlayerPrefKey::KEY_COIN, 5000000000),
    };
    Store store(Join(entries));
    {
        Game g(store);
        g.h.RunFrame();
        EXPECT_EQ(Game::power().upgradeData.level, 57);
        EXPECT_EQ(Game::power().upgradeData.currentPrice, 19936);
        EXPECT_DOUBLE_EQ(Game::power().upgradeData.value, 210.0);
        EXPECT_EQ(Game::power().txtPrice->text(), "O 19.94K");
        EXPECT_EQ(Game::offline().txtLevel->text(), "等级 3");
        // Found at its cap: disabled for good, whatever the coins.
        EXPECT_EQ(Game::reload().txtLevel->text(), "最高等级");
        EXPECT_FALSE(Game::reload().interactable());
        EXPECT_TRUE(Game::overlay(Game::reload()));
        EXPECT_EQ(Gun::GetReloadSpeedLevel(), 200);
        g.h.Quit();
    }
    std::map<std::string, std::string> saved = Saved(store.dir);
    EXPECT_EQ(saved["KEY_UPGRADE_LEVEL_POWER"], "57");
    EXPECT_EQ(saved["KEY_UPGRADE_PRICE_POWER"], "19936");
    EXPECT_EQ(saved["KEY_UPGRADE_LEVEL_RELOADSPEED"], "200");
    EXPECT_EQ(saved["KEY_UPGRADE_PRICE_RELOADSPEED"], "987654321");
    EXPECT_EQ(saved["KEY_UPGRADE_LEVEL_OFFLINEEARNING"], "3");
    EXPECT_EQ(saved["KEY_UPGRADE_PRICE_OFFLINEEARNING"], "96");
}

// The restart of a run puts every upgrade back to level 1 with its base price, saved, and only
// then leaves the reload-speed cap.
TEST(UpgradePlay, TheResetOfARunStartsTheUpgradesAgain) {
    Store store(Join({Long(PlayerPrefKey::KEY_COIN, 1000000000), Int(PlayerPrefKey::KEY_UPGRADE_LEVEL_POWER, 57),
                      Long(PlayerPrefKey::KEY_UPGRADE_PRICE_POWER, 19936),
                      Int(PlayerPrefKey::KEY_UPGRADE_LEVEL_RELOADSPEED, 200),
                      Long(PlayerPrefKey::KEY_UPGRADE_PRICE_RELOADSPEED, 987654321)}));
    Game g(store);
    g.h.RunFrame();
    ASSERT_FALSE(Game::reload().interactable());
    GameController::instance->ResetGame();
    g.h.RunFrame();
    for (ButtonUpgrade* b : {&Game::power(), &Game::reload(), &Game::offline()}) {
        EXPECT_EQ(b->upgradeData.level, 1);
        EXPECT_EQ(b->upgradeData.currentPrice, static_cast<int64_t>(BaseValue::GetBaseCost(b->upgradeType)));
        EXPECT_EQ(b->txtLevel->text(), "等级 1");
        EXPECT_FALSE(b->interactable()) << "no coins after a reset";
        EXPECT_TRUE(Game::overlay(*b));
    }
    EXPECT_EQ(Game::reload().txtPrice->text(), "O 120");
    EXPECT_EQ(Saved(store.dir)["KEY_UPGRADE_LEVEL_RELOADSPEED"], "1");
    EXPECT_EQ(Saved(store.dir)["KEY_UPGRADE_PRICE_POWER"], "100");
    GameController::instance->AddCoin(200, glm::vec3(0.0f));
    EXPECT_TRUE(Game::reload().interactable());
    EXPECT_FALSE(Game::overlay(Game::reload()));
}

// Idle play with a player who spends the coins as they come: the upgrades carry the run past
// the first boss (without them it stays at level 5's boss).
TEST(UpgradePlay, SpendingTheCoinsCarriesTheRunPastTheFirstBoss) {
    std::string script;
    for (int t = 10; t < 900; t += 10) {
        const std::string at = std::to_string(t);
        script += at + " tap @buttonUpgradePower\n" + at + " tap @buttonUpgradePower\n" + at +
                  " tap @buttonUpgradeReloadSpeed\n";
    }
    Store store("");
    Game g(store, 5);
    g.Play(script);
    g.h.RunSeconds(900.0 - Time::unscaledTime());
    EXPECT_GT(GameController::instance->currentLevel, 6);
    EXPECT_GT(Game::power().upgradeData.level, 20);
    EXPECT_GT(Game::reload().upgradeData.level, 10);
}

// On every window shape the strip stays on screen under the ground line, its buttons and booster
// places do not overlap, and the buttons stay big enough to read.
TEST(UpgradePlay, TheStripFitsEveryWindowShape) {
    const glm::ivec2 sizes[] = {{1280, 720}, {1920, 1080}, {720, 1280}, {1024, 768}, {2560, 1080},
                                {600, 900},  {1080, 1080}, {1366, 768}, {800, 600}};
    for (const glm::ivec2 size : sizes) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        TestHarness::Options o = MainGameOptions(2);
        o.screenSize = size;
        TestHarness h(std::move(o));
        h.RunFrame();
        struct Box {
            glm::vec2 min, max;
        };
        auto box = [](const char* name) {
            const UIRect* r = GameObject::Find(name)->GetComponent<UIRect>();
            glm::vec2 c[4];
            r->ScreenCenter();  // lays the canvas out
            r->ScreenCorners(c);
            return Box{glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3])),
                       glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]))};
        };
        std::vector<Box> pieces;
        for (const char* name :
             {"buttonUpgradePower", "buttonUpgradeReloadSpeed", "buttonUpgradeOfflineEaring", "placeBoosterSpeed",
              "placeBoosterTimeWarp", "placeBoosterCooldown", "placeBoosterRevenue", "buttonBuyAmount"})
            pieces.push_back(box(name));
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Box& b = pieces[i];
            EXPECT_GE(b.min.x, 0.0f) << i;
            EXPECT_GE(b.min.y, 0.0f) << i;
            EXPECT_LE(b.max.x, static_cast<float>(size.x)) << i;
            for (std::size_t j = 0; j < i; ++j) {
                const Box& c = pieces[j];
                const bool apart = b.max.x <= c.min.x || c.max.x <= b.min.x || b.max.y <= c.min.y || c.max.y <= b.min.y;
                EXPECT_TRUE(apart) << i << " overlaps " << j;
            }
        }
        // The names (36 of the button's 150 units) read at least 18 px high on the two shapes the
        // strip is made for, and no less than 12 px on small windows.
        const float namePx = (pieces[0].max.y - pieces[0].min.y) * 36.0f / 150.0f;
        const bool target = size == glm::ivec2(1280, 720) || size == glm::ivec2(720, 1280);
        EXPECT_GE(namePx, target ? 18.0f : 12.0f);
        // The strip's top stays under the ground line, so it never hides the tank or the blocks.
        const Box strip = box("imgStrip");
        const float ground = Camera::main()->WorldToScreenPoint({0.0f, MainGameLayout::kGroundTopY, 0.0f}).y;
        EXPECT_LE(strip.max.y, ground + 1.0f);
        EXPECT_FLOAT_EQ(strip.min.x, 0.0f);
        EXPECT_FLOAT_EQ(strip.max.x, static_cast<float>(size.x));
    }
}

// A damaged save: levels and prices no run reaches come back into range, with an error line.
TEST(UpgradePlay, OutOfRangeLevelsAndPricesAreBroughtBack) {
    Store store(
        Join({Int(PlayerPrefKey::KEY_UPGRADE_LEVEL_POWER, -4), Long(PlayerPrefKey::KEY_UPGRADE_PRICE_POWER, -50),
              Int(PlayerPrefKey::KEY_UPGRADE_LEVEL_RELOADSPEED, 999),
              Long(PlayerPrefKey::KEY_UPGRADE_PRICE_OFFLINEEARNING, 0), Long(PlayerPrefKey::KEY_COIN, 1000)}));
    Game g(store);
    g.h.RunFrame();
    EXPECT_EQ(Game::power().upgradeData.level, 1);
    EXPECT_EQ(Game::power().upgradeData.currentPrice, 100);
    EXPECT_EQ(Game::reload().upgradeData.level, 200);
    EXPECT_EQ(Game::reload().txtLevel->text(), "最高等级");
    // A price below the first one (0 would make every level free) starts from the first again.
    EXPECT_EQ(Game::offline().upgradeData.currentPrice, 80);
    EXPECT_EQ(Game::offline().txtPrice->text(), "O 80");
}

// A damaged save at the highest level a count can hold: power and offline earnings are at their
// end there, so taps buy nothing (the next level would not fit) and the coins stay.
TEST(UpgradePlay, TheLargestLevelBuysNothingMore) {
    Store store(
        Join({Long(PlayerPrefKey::KEY_COIN, 1000000), Long(PlayerPrefKey::KEY_TANK_POWER, 500),
              Int(PlayerPrefKey::KEY_UPGRADE_LEVEL_POWER, INT32_MAX), Long(PlayerPrefKey::KEY_UPGRADE_PRICE_POWER, 100),
              Int(PlayerPrefKey::KEY_UPGRADE_LEVEL_OFFLINEEARNING, INT32_MAX),
              Long(PlayerPrefKey::KEY_UPGRADE_PRICE_OFFLINEEARNING, 80)}));
    Game g(store);
    Game::HoldFire();
    g.h.RunFrame();
    g.Play("0 tap @buttonUpgradePower\n0 tap @buttonUpgradeOfflineEaring\n");
    for (ButtonUpgrade* b : {&Game::power(), &Game::offline()}) {
        EXPECT_EQ(b->upgradeData.level, INT32_MAX);
        EXPECT_EQ(b->txtLevel->text(), "最高等级");
        EXPECT_FALSE(b->interactable());
        EXPECT_TRUE(Game::overlay(*b));
    }
    Game::panel().UpgradePower();  // the handler itself, as the reset or a test might call it
    EXPECT_EQ(Game::power().upgradeData.level, INT32_MAX);
    EXPECT_EQ(GameController::instance->coin, 1000000);
    EXPECT_EQ(Gun::instance->power, 500);
}

// Pressed and disabled both show the overlay; a release hides it only on an enabled button.
TEST(UpgradePlay, TheOverlayFollowsPressesAndCoins) {
    Store store(Long(PlayerPrefKey::KEY_COIN, 90));
    Game g(store);
    Game::HoldFire();
    g.h.RunFrame();
    ButtonUpgrade& offline = Game::offline();  // 80: affordable
    ButtonUpgrade& power = Game::power();      // 100: not yet
    EXPECT_FALSE(Game::overlay(offline));
    EXPECT_TRUE(Game::overlay(power));

    auto p = std::make_unique<ScriptPlayer>(Parsed("0 hold @buttonUpgradeOfflineEaring 0.5\n"), &g.h.clock());
    ScriptPlayer& player = *p;
    g.h.engine().AddModule(std::move(p));
    g.h.RunSeconds(0.25);
    EXPECT_TRUE(Game::overlay(offline)) << "pressed";
    // Coins arriving mid-press keep the press's overlay.
    GameController::instance->AddCoin(20, glm::vec3(0.0f));
    EXPECT_TRUE(Game::overlay(offline));
    EXPECT_TRUE(power.interactable()) << "110 coins now";
    EXPECT_FALSE(Game::overlay(power));
    while (!player.finished()) g.h.RunFrame();
    // Bought on release: 30 coins left, so both are disabled with the overlay.
    EXPECT_EQ(offline.upgradeData.level, 2);
    EXPECT_EQ(GameController::instance->coin, 110 - 80);
    EXPECT_TRUE(Game::overlay(offline));
    EXPECT_FALSE(offline.interactable());
    EXPECT_TRUE(Game::overlay(power));
}

// A rising arrow shows over the button that was bought, and goes back to its pool.
TEST(UpgradePlay, APurchaseShowsTheRisingArrow) {
    Store store(Long(PlayerPrefKey::KEY_COIN, 1000));
    Game g(store);
    g.Play("0 tap @buttonUpgradePower\n");
    GameObject* pool = g.h.FindObject("UpgradeLevelArrowPooler");
    ASSERT_NE(pool, nullptr);
    auto active = [&] {
        int n = 0;
        for (Transform* t : pool->transform().children()) n += t->gameObject().activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(active(), 1);
    g.h.RunSeconds(1.0);
    EXPECT_EQ(active(), 0);
}

// The arrow keeps its size beside the button whatever the strip's scale (the tall window's strip
// is scaled to about half), and stays on the screen.
TEST(UpgradePlay, TheArrowIsScaledWithTheStrip) {
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(720, 1280), glm::ivec2(2560, 1080)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        Store store(Long(PlayerPrefKey::KEY_COIN, 1000));
        TestHarness::Options o = Game::Options(store, 3);
        o.screenSize = size;
        TestHarness h(std::move(o));
        h.RunFrame();
        auto p = std::make_unique<ScriptPlayer>(Parsed("0 tap @buttonUpgradeOfflineEaring\n"), &h.clock());
        h.engine().AddModule(std::move(p));
        h.RunSeconds(0.25);  // popped in, still rising
        GameObject* arrow = nullptr;
        for (Transform* t : h.FindObject("UpgradeLevelArrowPooler")->transform().children())
            if (t->gameObject().activeSelf()) arrow = t->Find("Arrow") ? &t->Find("Arrow")->gameObject() : nullptr;
        ASSERT_NE(arrow, nullptr);
        auto height = [](const UIRect* r, glm::vec2* left = nullptr, glm::vec2* right = nullptr) {
            glm::vec2 c[4];
            r->ScreenCenter();  // lays the canvas out
            r->ScreenCorners(c);
            if (left) *left = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
            if (right) *right = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
            return std::abs(c[0].y - c[3].y);
        };
        glm::vec2 min, max;
        const float arrowPx = height(arrow->GetComponent<UIRect>(), &min, &max);
        const float buttonPx = height(Game::offline().GetComponent<UIRect>());
        EXPECT_NEAR(arrowPx / buttonPx, 100.0f / 150.0f, 0.02f);
        EXPECT_GE(min.x, 0.0f);
        EXPECT_LE(max.x, static_cast<float>(size.x));
    }
}

// A script whose @NAME is not there stops before it does anything: the save stays as it was.
TEST(UpgradePlay, AFailingScriptLeavesTheStoreUntouched) {
    const std::string prefs = Long(PlayerPrefKey::KEY_COIN, 5000);
    Store store(prefs);
    {
        Game g(store);
        auto p = std::make_unique<ScriptPlayer>(Parsed("0 tap @buttonBoosterNothing\n"), &g.h.clock());
        ScriptPlayer& player = *p;
        g.h.engine().AddModule(std::move(p));
        g.h.RunFrames(5);
        EXPECT_TRUE(player.failed());
        EXPECT_EQ(player.error(), "play.txt:1: @buttonBoosterNothing is not in the scene or not active (at 0 s)");
        EXPECT_TRUE(g.h.engine().hasQuit());
    }
    EXPECT_EQ(store.text(), prefs);
}

// A trip to the background or a quit that comes before the game's first frame (a script's line
// at time 0, a window closed or Ctrl+C while it starts) finds nothing loaded yet: the save keeps
// the progress instead of the empty fields.
TEST(UpgradePlay, APauseOrQuitBeforeTheFirstFrameKeepsTheSave) {
    const std::string prefs =
        Join({Long(PlayerPrefKey::KEY_COIN, 5000), Int(PlayerPrefKey::KEY_LEVEL, 7),
              Int(PlayerPrefKey::KEY_UPGRADE_LEVEL_POWER, 10), Long(PlayerPrefKey::KEY_UPGRADE_PRICE_POWER, 233),
              Long(PlayerPrefKey::KEY_TANK_POWER, 11)});
    for (const char* script : {"0 quit\n", "0 pause 600\n1 quit\n"}) {
        SCOPED_TRACE(script);
        Store store(prefs);
        {
            Game g(store);
            g.Play(script);
            EXPECT_TRUE(g.h.engine().hasQuit());
        }
        std::map<std::string, std::string> saved = Saved(store.dir);
        EXPECT_EQ(saved["KEY_LEVEL"], "7");
        EXPECT_EQ(saved["KEY_UPGRADE_LEVEL_POWER"], "10");
        EXPECT_EQ(saved["KEY_UPGRADE_PRICE_POWER"], "233");
        EXPECT_EQ(saved["KEY_TANK_POWER"], "11");
        EXPECT_GE(std::stoll(saved["KEY_COIN"]), 5000);
    }
}

// A window session (SDL's dummy video driver, mouse events as the window gets them) recorded
// and replayed headless gives the same save file.
TEST(UpgradePlay, AWindowRecordingReplaysHeadlessToTheSameStore) {
    const std::string prefs = Long(PlayerPrefKey::KEY_COIN, 2000);
    Store recorded(prefs);
    const fs::path script = recorded.dir / "session.txt";
    {
        ManualClock clock;
        const Clock::TimePoint start = clock.NowUtc();
        EngineConfig config;
        config.headless = false;
        config.seed = 11;
        config.clock = &clock;
        config.dataDir = recorded.dir;
        PlayerPrefs::SetFilePath(recorded.dir / PlayerPrefs::FileName);
        MainGameOptions(11);  // registers the scene
        Engine engine(config);
        WindowOptions w;
        w.width = 1280;
        w.height = 720;
        engine.AddModule(std::make_unique<WindowModule>(w));
        engine.AddModule(std::make_unique<RendererModule>());
        auto* recorder = static_cast<ScriptRecorder*>(&engine.AddModule(std::make_unique<ScriptRecorder>(script)));
        ASSERT_TRUE(recorder->ok()) << recorder->error();
        ASSERT_TRUE(engine.Boot(kMainGameSceneName));

        auto press = [](Uint32 type, glm::vec2 screen) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(screen.x);
            e.button.y = 720 - static_cast<int>(screen.y);
            SDL_PushEvent(&e);
        };
        auto centre = [](const char* name) { return GameObject::Find(name)->GetComponent<UIRect>()->ScreenCenter(); };
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                clock.Set(start + std::chrono::duration_cast<Clock::TimePoint::duration>(
                                      std::chrono::duration<double>(Time::unscaledTime())));
                engine.Step(1.0 / 60.0);
            }
        };
        frames(30);
        for (const char* name : {"buttonUpgradePower", "buttonUpgradePower", "buttonUpgradeOfflineEaring"}) {
            press(SDL_MOUSEBUTTONDOWN, centre(name));
            frames(4);
            press(SDL_MOUSEBUTTONUP, centre(name));
            frames(10);
        }
        press(SDL_MOUSEBUTTONDOWN, {900, 400});  // aims the gun for a while
        frames(40);
        press(SDL_MOUSEBUTTONUP, {900, 400});
        frames(20);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        frames(1);
        ASSERT_TRUE(engine.hasQuit());
    }
    const std::string text = FileText(script);
    EXPECT_NE(text.find("hold @buttonUpgradePower"), std::string::npos) << text;
    EXPECT_NE(text.find(" quit"), std::string::npos) << text;

    Store replayed(prefs);
    {
        Game g(replayed, 11);
        g.Play(text);
        EXPECT_TRUE(g.h.engine().hasQuit());
    }
    EXPECT_EQ(Saved(replayed.dir)["KEY_UPGRADE_LEVEL_POWER"], "3");
    EXPECT_EQ(Saved(replayed.dir)["KEY_UPGRADE_LEVEL_OFFLINEEARNING"], "2");
    EXPECT_EQ(replayed.text(), recorded.text());
}

}  // namespace
