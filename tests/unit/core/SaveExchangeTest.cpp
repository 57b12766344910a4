// Whole saves: the export line, imports that are accepted or refused, the timed backups.
#include "core/ExtraPrefKey.h"
#include "core/GameData.h"
#include "core/PlayerPrefKey.h"
#include "core/SaveExchange.h"
#include "support/LogCapture.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SaveBackups.h"
#include "platform/store/SaveText.h"

#include <gtest/gtest.h>

#include "support/SavedFile.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class SaveExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "save-exchange-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        PlayerPrefs::SetFilePath(dir / "prefs.txt");
    }
    void TearDown() override {
        PlayerPrefs::Reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // What a first start writes: every key the start-up reads, with its default.
    static void StartASave() {
        GameData game;
        (void)game.Level(), (void)game.Coin(), (void)game.Diamond(), (void)game.Num_of_time_reset();
        (void)game.Gun_power(), (void)game.Gun_bulletspeed(), (void)game.Gun_reloadspeed();
        (void)game.Upgrade_power_level(), (void)game.Upgrade_reloadspeed_level();
        (void)game.Upgrade_offlineearning_level(), (void)game.Upgrade_offlineearning_value();
    }
    // A played save: a first start's keys, some of them played on, flushed.
    static void PlayASave() {
        StartASave();
        GameData game;
        game.SetLevel(37);
        game.SetCoin(123456789);
        game.SetGun_reloadspeed(3.25);
        game.SetBooster_speed_time_remaining(-1);
        GameData::SetDouble(PlayerPrefKey::KEY_TANK_RELOADSPEED, 3.25);
        PlayerPrefs::SetString(ExtraPrefKey::KEY_SETTING_LANGUAGE, "a;b:c\\d");
        PlayerPrefs::SetLong(PlayerPrefKey::KEY_DIAMOND, 12);
        PlayerPrefs::Flush();
    }
    static void Restart() { PlayerPrefs::Reset(); }

    fs::path dir;
    LogCapture log;
};

TEST_F(SaveExchangeTest, AnExportedSaveImportsToTheSameStore) {
    PlayASave();
    // Taken before the export, so that it also shows up an Export that alters the store.
    const std::string before = PlayerPrefs::ToText();
    const std::string line = SaveExchange::Export();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // A search backwards from position 0 can match only at the very start, so this is a "starts
    // with" check.
    EXPECT_EQ(line.rfind("IDLEBARRAGE-SAVE 1 ", 0), 0u) << line;

    // Another machine: an empty folder.
    fs::remove(dir / "prefs.txt");
    // The previous generation goes too, so nothing of the exported save is left in the store's own
    // files.
    fs::remove(dir / "prefs.txt.bak");
    Restart();
    // The import needs a different save to replace; this level 2 is what must turn up in backup
    // slot 1 at the end.
    PlayerPrefs::SetInt(PlayerPrefKey::KEY_LEVEL, 2);
    PlayerPrefs::Flush();

    const SaveExchange::Result result = SaveExchange::Import(line + "\r\n");  // as pasted
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(PlayerPrefs::ToText(), before);
    // The import has to write the file itself, since no Flush is called here after it.
    EXPECT_EQ(FileText(dir / "prefs.txt"), before);
    Restart();
    EXPECT_EQ(PlayerPrefs::ToText(), before) << "it is on the disk";
    EXPECT_EQ(PlayerPrefs::GetString(ExtraPrefKey::KEY_SETTING_LANGUAGE, ""), "a;b:c\\d");
    // The save it replaced is the newest timed backup.
    EXPECT_EQ(FileText(SaveBackups::PathOf(1)), "KEY_LEVEL : 2 : System.Int32");
}

// Each refusal names its reason and changes nothing: not the file, not the table, no backup.
TEST_F(SaveExchangeTest, ABadImportIsRefusedWithItsReasonAndChangesNothing) {
    PlayASave();
    const std::string saved = FileText(dir / "prefs.txt");
    const std::string good = SaveExchange::Export();
    auto storeLine = [](const std::string& text) { return SaveText::Encode(SaveExchange::Version, text); };
    std::string badSum = good;
    badSum[std::string("IDLEBARRAGE-SAVE 1 ").size()] ^= 1;
    std::string badPayload = good;
    badPayload[badPayload.size() - 6] = badPayload[badPayload.size() - 6] == 'A' ? 'B' : 'A';

    const struct {
        const char* what;
        std::string line;
        const char* reason;
    } cases[] = {
        {"empty", "", "not a saved game"},
        {"other text", "hello world", "not a saved game"},
        {"wrong checksum", badSum, "checksum does not match"},
        {"changed payload", badPayload, "checksum does not match"},
        {"cut short", good.substr(0, good.size() - 5), "damaged"},
        {"newer version", SaveText::Encode(SaveExchange::Version + 1, PlayerPrefs::ToText()), "newer version"},
        {"no version", "IDLEBARRAGE-SAVE x 00000000 AAAA", "no valid version"},
        {"level 0", storeLine("KEY_LEVEL : 0 : System.Int32"), "KEY_LEVEL holds 0, outside 1 to 1000"},
        {"level 1001", storeLine("KEY_LEVEL : 1001 : System.Int32"), "outside 1 to 1000"},
        {"negative coins", storeLine("KEY_COIN : -5 : System.Int64"), "KEY_COIN holds -5"},
        {"reload level over the cap", storeLine("KEY_UPGRADE_LEVEL_RELOADSPEED : 201 : System.Int32"),
         "outside 1 to 200"},
        {"wrong type", storeLine("KEY_LEVEL : 7 : System.String"), "is a System.String, not a System.Int32"},
        {"not a number", storeLine("KEY_TANK_RELOADSPEED : fast : System.String"), "not a number"},
        {"zero reload speed", storeLine("KEY_TANK_RELOADSPEED : 0 : System.String"), "KEY_TANK_RELOADSPEED holds 0"},
        {"not a time", storeLine("KEY_LAST_TIME_CLOSE_APP : 12 : System.String"), "not a point in time"},
        // Year 1 and year 9000: times of the format, but not of any save.
        {"a time before 1970", storeLine("KEY_LAST_TIME_CLOSE_APP : -9223372036854775807 : System.String"),
         "KEY_LAST_TIME_CLOSE_APP holds -9223372036854775807, a point in time outside the years 1970 to 2200"},
        {"a time after 2200", storeLine("KEY_LAST_TIME_CLOSE_APP : -6383186000000000000 : System.String"),
         "outside the years 1970 to 2200"},
        // Every entry fine, but a part of a save: it would replace the whole save with a first start.
        {"no coins", storeLine("KEY_LEVEL : 7 : System.Int32"), "the saved game lacks KEY_COIN, which every save holds"},
        {"volume 101", storeLine("KEY_SETTING_VOLUME_SOUND : 101 : System.Int32"), "outside 0 to 100"},
        {"unknown key", storeLine("KEY_CHEAT : 1 : System.Int32"), "unknown entry KEY_CHEAT"},
        {"torn entry", storeLine("KEY_LEVEL : 7"), "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SaveExchange::Result result = SaveExchange::Import(c.line);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
        EXPECT_NE(result.message.find("the current save is kept"), std::string::npos) << result.message;
        EXPECT_EQ(FileText(dir / "prefs.txt"), saved);
        EXPECT_EQ(PlayerPrefs::ToText(), saved);
        EXPECT_TRUE(SaveBackups::List().empty());
    }
}

// Seven backups go into five slots, so slot s ends up with level 8 - s: slot 1 holds 7, slot 5
// holds 3, and levels 1 and 2 have dropped out.
TEST_F(SaveExchangeTest, TimedBackupsRotateThroughFiveSlotsNewestFirst) {
    for (int i = 1; i <= 7; ++i) {
        PlayerPrefs::SetInt(PlayerPrefKey::KEY_LEVEL, i);
        // There is no Flush before it, so the backup has to hold the table's current value and not
        // the last one written to prefs.txt.
        ASSERT_TRUE(SaveExchange::WriteTimedBackup());
    }
    const auto backups = SaveBackups::List();
    // Fatal, because the loop below indexes five entries.
    ASSERT_EQ(backups.size(), 5u);
    for (int slot = 1; slot <= 5; ++slot) {
        EXPECT_EQ(backups[slot - 1].slot, slot);
        EXPECT_EQ(FileText(SaveBackups::PathOf(slot)), "KEY_LEVEL : " + std::to_string(8 - slot) + " : System.Int32");
    }
    EXPECT_FALSE(fs::exists(SaveBackups::PathOf(6)));
    EXPECT_TRUE(fs::exists(dir / "prefs.txt.bak") || !fs::exists(dir / "prefs.txt")) << "the store's own files stay";
}

TEST_F(SaveExchangeTest, ARestoredBackupBecomesTheSaveAndTheReplacedOneIsKept) {
    StartASave();
    PlayerPrefs::SetInt(PlayerPrefKey::KEY_LEVEL, 10);
    SaveExchange::WriteTimedBackup();
    PlayerPrefs::SetInt(PlayerPrefKey::KEY_LEVEL, 20);
    SaveExchange::WriteTimedBackup();
    PlayerPrefs::SetInt(PlayerPrefKey::KEY_LEVEL, 30);
    PlayerPrefs::Flush();

    const SaveExchange::Result result = SaveExchange::RestoreBackup(2);
    ASSERT_TRUE(result.ok) << result.message;
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefKey::KEY_LEVEL, 0), 10);
    EXPECT_NE(FileText(SaveBackups::PathOf(1)).find("KEY_LEVEL : 30 : System.Int32"), std::string::npos);
    EXPECT_EQ(FileText(dir / "prefs.txt.bak"), FileText(SaveBackups::PathOf(1))) << "and the store's previous generation";

    EXPECT_FALSE(SaveExchange::RestoreBackup(5).ok) << "an empty slot";
    // A backup edited into something the game never writes is refused like an import.
    std::ofstream(SaveBackups::PathOf(3)) << "KEY_COIN : 0 : System.Int64 ; KEY_LEVEL : -1 : System.Int32";
    const SaveExchange::Result bad = SaveExchange::RestoreBackup(3);
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.message.find("KEY_LEVEL holds -1"), std::string::npos) << bad.message;
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefKey::KEY_LEVEL, 0), 10);
}

}  // namespace
