#include "core/GameData.h"
#include "core/PlayerPrefKey.h"
#include "support/LogCapture.h"
#include "platform/frame/ManualClock.h"
#include "platform/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "support/SavedFile.h"

#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

// Gives each test an empty store backed by its own directory, and a clock that moves only when
// told to.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gamedata-test-XXXXXX").string();
        // mkdtemp overwrites the XXXXXX in place, so it needs the string's writable buffer;
        // pattern holds the real directory name only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        PlayerPrefs::SetFilePath(dir / "prefs.txt");
        // The clock is installed by address, so it has to be taken out again before this fixture
        // is destroyed.
        Clock::Install(&clock);
    }
    void TearDown() override {
        Clock::Install(nullptr);
        // Drops the entries in memory so that the next test does not inherit them.
        PlayerPrefs::Reset();
        // With an error code remove_all reports failure without throwing, so a leftover directory
        // cannot fail a test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    ManualClock clock;
    GameData game;
};

// Formats a value the way the log does, which is also how the store spells it: a bool becomes True
// or False, and a whole double has no decimal point.
template <class T>
std::string text(const T& v) {
    return Log::ToText(v);
}

// Each property, read on an empty store: the value it answers and the entry it leaves.
struct DefaultCase {
    // Calls one getter and returns its answer as text, so that properties of different types fit
    // in one table.
    std::function<std::string(GameData&)> read;
    std::string key;
    // Expected both as the getter's answer and as the text left in the store.
    std::string storedText;
    // Names the stored type, which can differ from the property's own: doubles are kept as
    // System.String.
    std::string tag;
};

TEST_F(GameDataTest, EveryPropertyReadsItsDefaultAndStoresItUnderItsKey) {
    const std::string S = "System.String", I = "System.Int32", L = "System.Int64", F = "System.Single",
                      B = "System.Boolean";
    // The key texts are spelled out, REMAING included, rather than taken from PlayerPrefKey. They
    // are what existing saves contain, so a changed constant has to fail here.
    const std::vector<DefaultCase> cases = {
        {[](GameData& g) { return text(g.Upgrade_power_level()); }, "KEY_UPGRADE_LEVEL_POWER", "1", I},
        {[](GameData& g) { return text(g.Upgrade_power_price()); }, "KEY_UPGRADE_PRICE_POWER", "100", L},
        {[](GameData& g) { return text(g.Upgrade_bulletspeed_level()); }, "KEY_UPGRADE_LEVEL_BULLETSPEED", "1", I},
        {[](GameData& g) { return text(g.Upgrade_bulletspeed_price()); }, "KEY_UPGRADE_PRICE_BULLETSPEED", "110", L},
        {[](GameData& g) { return text(g.Upgrade_reloadspeed_level()); }, "KEY_UPGRADE_LEVEL_RELOADSPEED", "1", I},
        {[](GameData& g) { return text(g.Upgrade_reloadspeed_price()); }, "KEY_UPGRADE_PRICE_RELOADSPEED", "120", L},
        {[](GameData& g) { return text(g.Upgrade_offlineearning_value()); }, "KEY_UPGRADE_VALUE_OFFLINEEARNING", "5",
         F},
        {[](GameData& g) { return text(g.Upgrade_offlineearning_level()); }, "KEY_UPGRADE_LEVEL_OFFLINEEARNING", "1",
         I},
        {[](GameData& g) { return text(g.Upgrade_offlineearning_price()); }, "KEY_UPGRADE_PRICE_OFFLINEEARNING", "80",
         L},
        {[](GameData& g) { return text(g.Gun_power()); }, "KEY_TANK_POWER", "1", L},
        {[](GameData& g) { return text(g.Gun_bulletspeed()); }, "KEY_TANK_BULLETSPEED", "15", L},
        {[](GameData& g) { return text(g.Gun_reloadspeed()); }, "KEY_TANK_RELOADSPEED", "2", S},
        {[](GameData& g) { return text(g.Level()); }, "KEY_LEVEL", "1", I},
        {[](GameData& g) { return text(g.Coin()); }, "KEY_COIN", "0", L},
        {[](GameData& g) { return text(g.Diamond()); }, "KEY_DIAMOND", "0", L},
        {[](GameData& g) { return text(g.Booster_speed_time_remaining()); }, "KEY_BOOSTER_SPEED_TIME_REMAING", "-1", S},
        {[](GameData& g) { return text(g.Booster_cooldown_time_remaining()); }, "KEY_BOOSTER_COOLDOWN_TIME_REMAING",
         "-1", S},
        {[](GameData& g) { return text(g.Booster_money_time_remaining()); }, "KEY_BOOSTER_REVENUE_TIME_REMAING", "-1",
         S},
        {[](GameData& g) { return text(g.Booster_speed_last_used()); }, "KEY_BOOSTER_SPEED_LAST_TIME", "-1", S},
        {[](GameData& g) { return text(g.Booster_cooldown_last_used()); }, "KEY_BOOSTER_COOLDOWN_LAST_TIME", "-1", S},
        {[](GameData& g) { return text(g.Booster_money_last_used()); }, "KEY_BOOSTER_REVENUE_LAST_TIME", "-1", S},
        {[](GameData& g) { return text(g.Is_booster_timewarp_used()); }, "KEY_BOOSTER_TIMEWARP_IS_USED", "False", B},
        {[](GameData& g) { return text(g.Is_booster_cooldown_used()); }, "KEY_BOOSTER_COOLDOWN_IS_USED", "False", B},
        {[](GameData& g) { return text(g.Is_booster_money_used()); }, "KEY_BOOSTER_REVENUE_IS_USED", "False", B},
        {[](GameData& g) { return text(g.Item1_time_remaining()); }, "KEY_ITEM_1_TIME_REMAINING", "-1", S},
        {[](GameData& g) { return text(g.Item2_time_remaining()); }, "KEY_ITEM_2_TIME_REMAINING", "-1", S},
        {[](GameData& g) { return text(g.Item3_time_remaining()); }, "KEY_ITEM_3_TIME_REMAINING", "-1", S},
        {[](GameData& g) { return text(g.Item4_time_remaining()); }, "KEY_ITEM_4_TIME_REMAINING", "-1", S},
        {[](GameData& g) { return text(g.Item5_time_remaining()); }, "KEY_ITEM_5_TIME_REMAINING", "-1", S},
        {[](GameData& g) { return text(g.Item6_time_remaining()); }, "KEY_ITEM_6_TIME_REMAINING", "-1", S},
        {[](GameData& g) { return text(g.Item7_time_remaining()); }, "KEY_ITEM_7_TIME_REMAINING", "-1", S},
        {[](GameData& g) { return text(g.Item1_last_used()); }, "KEY_ITEM_1_LAST_TIME", "-1", S},
        {[](GameData& g) { return text(g.Item2_last_used()); }, "KEY_ITEM_2_LAST_TIME", "-1", S},
        {[](GameData& g) { return text(g.Item3_last_used()); }, "KEY_ITEM_3_LAST_TIME", "-1", S},
        {[](GameData& g) { return text(g.Item4_last_used()); }, "KEY_ITEM_4_LAST_TIME", "-1", S},
        {[](GameData& g) { return text(g.Item5_last_used()); }, "KEY_ITEM_5_LAST_TIME", "-1", S},
        {[](GameData& g) { return text(g.Item6_last_used()); }, "KEY_ITEM_6_LAST_TIME", "-1", S},
        {[](GameData& g) { return text(g.Item7_last_used()); }, "KEY_ITEM_7_LAST_TIME", "-1", S},
        {[](GameData& g) { return text(g.Num_of_time_reset()); }, "KEY_NUM_OF_TIME_RESET", "1", I},
        {[](GameData& g) { return text(g.Check_sound_enable()); }, "KEY_SOUND", "True", B},
        {[](GameData& g) { return text(g.Check_auto_use_item()); }, "KEY_AUTO_USE", "False", B},
        {[](GameData& g) { return text(g.Check_passed_100_level()); }, "KEY_CHECK_PASSED_100_LEVEL", "True", B},
    };
    for (const DefaultCase& c : cases) {
        // Must come before the read, because the read itself creates the entry. It also catches
        // two properties that share a key, since the second would find it taken.
        ASSERT_FALSE(PlayerPrefs::HasKey(c.key)) << c.key;
        EXPECT_EQ(c.read(game), c.storedText) << c.key;
        EXPECT_EQ(PlayerPrefs::TypeTagOf(c.key), c.tag) << c.key;
        // The fallback "?" differs from the defaults in the table, so an entry that was not stored
        // cannot pass.
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "?"), c.storedText) << c.key;
    }
}

TEST_F(GameDataTest, LastCloseTimeDefaultsToNowFromTheEngineClock) {
    clock.Set(Clock::TimePoint(seconds(1704067200)));  // 2024-01-01 00:00:00 UTC
    const std::string now = game.Last_time_close_app();
    // This is 638396640000000000 ticks with bit 63 set, read as a signed number:
    // 638396640000000000 - 2^63 = -8584975396854775808.
    EXPECT_EQ(now, "-8584975396854775808");
    EXPECT_EQ(PlayerPrefs::TypeTagOf(PlayerPrefKey::KEY_LAST_TIME_CLOSE_APP), "System.String");
    clock.Advance(3600);
    EXPECT_EQ(game.Last_time_close_app(), now);  // stored: later reads do not move
}

TEST_F(GameDataTest, PropertiesWriteTheStoreWithoutFlushing) {
    game.SetLevel(7);
    // The largest int64_t has no exact double, so it comes back intact only if coins never pass
    // through floating point.
    game.SetCoin(std::numeric_limits<int64_t>::max());
    game.SetGun_reloadspeed(3.5);
    game.SetUpgrade_offlineearning_value(6.9f);
    game.SetCheck_sound_enable(false);
    game.SetItem3_time_remaining(12.25);
    game.SetBooster_money_time_remaining(0.1);
    game.SetLast_time_close_app("-8584975396854775808");
    // The setters have reached only the memory of the store; no file exists until Flush.
    EXPECT_FALSE(fs::exists(dir / "prefs.txt"));

    PlayerPrefs::Flush();
    PlayerPrefs::Reset();  // next run of the app
    // With the memory cleared and a new GameData, the values below can come only from the file.
    GameData later;
    EXPECT_EQ(later.Level(), 7);
    EXPECT_EQ(later.Coin(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(later.Gun_reloadspeed(), 3.5);
    EXPECT_EQ(later.Upgrade_offlineearning_value(), 6.9f);
    EXPECT_FALSE(later.Check_sound_enable());
    EXPECT_EQ(later.Item3_time_remaining(), 12.25);
    // 0.1 has no exact binary form, so this equality needs a stored text with enough digits to
    // restore the same double.
    EXPECT_EQ(later.Booster_money_time_remaining(), 0.1);
    EXPECT_EQ(later.Last_time_close_app(), "-8584975396854775808");
    // Item 4 was not set above, so it falls back to its default and is not mixed up with item 3.
    EXPECT_EQ(later.Item4_time_remaining(), -1);
}

TEST_F(GameDataTest, LevelSevenIsWrittenAsAnInt32Entry) {
    game.SetLevel(7);
    PlayerPrefs::Flush();
    // The whole file is compared, so writing the level must not create any other entry.
    EXPECT_EQ(FileText(dir / "prefs.txt"), "KEY_LEVEL : 7 : System.Int32");
}

TEST_F(GameDataTest, GetDoubleOfAMissingKeyLeavesTheDefaultAsText) {
    EXPECT_EQ(GameData::GetDouble("KEY_X", -1), -1);
    EXPECT_EQ(PlayerPrefs::TypeTagOf("KEY_X"), "System.String");
    PlayerPrefs::Flush();
    EXPECT_EQ(FileText(dir / "prefs.txt"), "KEY_X : -1 : System.String");
    // Without a second argument the default is 0, and it is stored in the same way.
    EXPECT_EQ(GameData::GetDouble("KEY_Y"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("KEY_Y", "?"), "0");
}

TEST_F(GameDataTest, StoredDoubleTextsThatAreNotNumbers) {
    PlayerPrefs::SetString("EMPTY", "");
    PlayerPrefs::SetString("WORD", "soon");
    PlayerPrefs::SetString("NAN", "NaN");
    PlayerPrefs::SetString("INF", "Infinity");
    LogCapture log;
    EXPECT_EQ(GameData::GetDouble("EMPTY", -1), 0);  // an empty text is 0
    EXPECT_EQ(GameData::GetDouble("WORD", -1), -1);
    // Number parsers commonly accept NaN and Infinity, but here they count as unreadable and the
    // caller's default is returned.
    EXPECT_EQ(GameData::GetDouble("NAN", -1), -1);
    EXPECT_EQ(GameData::GetDouble("INF", -1), -1);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    // Unlike a missing key, an unreadable entry is not replaced by the default.
    EXPECT_EQ(PlayerPrefs::GetString("WORD", ""), "soon");  // left for the game to overwrite
}

// The text has as few digits as will still read back to the same double: 0.05 stays short, while
// 0.1 + 0.2 needs 17 digits to be told apart from 0.3. The table also covers the largest double
// and the smallest positive one.
TEST(GameDataEncodingTest, DoublesAreStoredAsTheirShortestExactText) {
    const std::vector<std::pair<double, std::string>> cases = {
        {2, "2"},
        {-1, "-1"},
        {0, "0"},
        {0.05, "0.05"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {static_cast<double>(0.05f), "0.05000000074505806"},
        {123456.789, "123456.789"},
        {1e300, "1e+300"},
        {5e-324, "5e-324"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {-2.5e-10, "-2.5e-10"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(GameData::DoubleToString(value), expected);
        const double back = GameData::StringToDouble(expected);
        // Compares the bits, which is stricter than ==: a zero that came back with the wrong sign
        // would be noticed.
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << expected;
    }
}

TEST(GameDataEncodingTest, TextsReadAsDoubles) {
    LogCapture log;
    EXPECT_EQ(GameData::StringToDouble(""), 0);
    EXPECT_EQ(GameData::StringToDouble("1E+300"), 1e300);
    EXPECT_EQ(GameData::StringToDouble("-0.5"), -0.5);
    // Checked before the bad texts, so that the count of 4 below belongs to them alone.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(GameData::StringToDouble("abc"), 0);
    // The whole text has to be a number; a valid start such as 1.5 is not enough.
    EXPECT_EQ(GameData::StringToDouble("1.5x"), 0);
    EXPECT_EQ(GameData::StringToDouble("nan"), 0);
    // Beyond the range of a double, so it is refused instead of becoming infinity.
    EXPECT_EQ(GameData::StringToDouble("1e999"), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
}

TEST(GameDataEncodingTest, PointsInTimeAreUtcTicksWithTheLocalMark) {
    // A tick is 100 ns. 1704067200 s are 17040672000000000 ticks, and adding the
    // 621355968000000000 ticks from year 1 to 1970 gives 638396640000000000.
    const GameData::DateTime newYear2024{seconds(1704067200)};
    const int64_t binary = GameData::DateTimeToBinary(newYear2024);
    // 638396640000000000 ticks from 0001-01-01 with bit 63 set.
    EXPECT_EQ(static_cast<uint64_t>(binary), 638396640000000000ull | (1ull << 63));
    EXPECT_EQ(std::to_string(binary).size(), 20u);  // a minus sign and 19 digits
    // Bit 62 stays clear because even the last valid tick count, about 3.16e18, is below 2^62,
    // about 4.61e18.
    EXPECT_EQ(static_cast<uint64_t>(binary) & (1ull << 62), 0u);

    // Adds 0.1234567 s, to show that the conversion keeps single ticks and does not round to
    // milliseconds or seconds.
    const GameData::DateTime precise = newYear2024 + GameData::Ticks(1234567);
    EXPECT_EQ(GameData::DateTimeFromBinary(GameData::DateTimeToBinary(precise)), precise);
    // The first and last representable moments.
    const GameData::DateTime first{GameData::Ticks(-621355968000000000)};
    // The first moment is tick 0, so only the mark in bit 63 remains, and that is the smallest
    // int64_t.
    EXPECT_EQ(GameData::DateTimeToBinary(first), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(GameData::DateTimeFromBinary(std::numeric_limits<int64_t>::min()), first);
    const GameData::DateTime last{GameData::Ticks(3155378975999999999 - 621355968000000000)};
    EXPECT_EQ(GameData::DateTimeFromBinary(GameData::DateTimeToBinary(last)), last);
}

TEST(GameDataEncodingTest, StoredNumbersThatAreNoMoment) {
    // Ticks beyond 9999-12-31.
    EXPECT_FALSE(GameData::DateTimeFromBinary(static_cast<int64_t>((1ull << 63) | 3155378976000000000ull)));
    // Here the mark is missing and the lower 62 bits are all set, which is still far more than the
    // last valid tick count.
    EXPECT_FALSE(GameData::DateTimeFromBinary(std::numeric_limits<int64_t>::max()));
    // Without the local mark the ticks are taken as UTC.
    EXPECT_EQ(GameData::DateTimeFromBinary(638396640000000000), GameData::DateTime(seconds(1704067200)));
}

TEST_F(GameDataTest, StoredMomentsReadBackInLocalTime) {
    // The offset comes from the installed clock, so the result does not depend on the time zone of
    // the machine running the test.
    clock.SetUtcOffsetSeconds(8 * 3600);
    const GameData::DateTime utc{seconds(1704067200)};
    const auto local = GameData::ToLocalTime(*GameData::DateTimeFromBinary(GameData::DateTimeToBinary(utc)));
    // Compares the counts since the epoch, which works even if local and UTC times are different
    // types. The local count is ahead by the 8 hour offset.
    EXPECT_EQ(local.time_since_epoch(), utc.time_since_epoch() + hours(8));
}

// The text of each constant equals its name. Entries are found by this text, so changing it would
// cut them off from saved files.
TEST(PlayerPrefKeyTest, KeysNothingUsesAreDeclared) {
    EXPECT_EQ(PlayerPrefKey::KEY_IS_PASSED_BOSS_LEVEL, "KEY_IS_PASSED_BOSS_LEVEL");
    EXPECT_EQ(PlayerPrefKey::KEY_CURRENT_HP, "KEY_CURRENT_HP");
    EXPECT_EQ(PlayerPrefKey::KEY_INIT_HP, "KEY_INIT_HP");
    EXPECT_EQ(PlayerPrefKey::KEY_CHECK_APP_OPENED, "KEY_CHECK_APP_OPENED");
}

}  // namespace
