#include "platform/AppPaths.h"
#include "platform/LogCapture.h"
#include "platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "prefs.txt";
        PlayerPrefs::SetFilePath(file);
    }
    void TearDown() override {
        PlayerPrefs::Reset();
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    // A new run of the app: the table is loaded from the file again.
    static void Restart() { PlayerPrefs::Reset(); }

    fs::path dir;
    fs::path file;
};

// --- format and round trip ---

TEST_F(PlayerPrefsTest, LevelSevenIsWrittenAsOneEntry) {
    PlayerPrefs::SetInt("KEY_LEVEL", 7);
    PlayerPrefs::Flush();
    EXPECT_EQ(readText(file), "KEY_LEVEL : 7 : System.Int32");
}

TEST_F(PlayerPrefsTest, EntriesAreJoinedInInsertionOrderWithTheirTypeTags) {
    PlayerPrefs::SetLong("KEY_COIN", 1234);
    PlayerPrefs::SetBool("KEY_SOUND", true);
    PlayerPrefs::SetFloat("KEY_RATE", 5.5f);
    PlayerPrefs::SetString("KEY_TEXT", "hi");
    PlayerPrefs::SetInt("KEY_NEG", -3);
    PlayerPrefs::SetLong("KEY_COIN", -1234);  // replacing keeps the place
    PlayerPrefs::SetBool("KEY_OFF", false);
    PlayerPrefs::Flush();
    EXPECT_EQ(readText(file),
              "KEY_COIN : -1234 : System.Int64 ; KEY_SOUND : True : System.Boolean ; "
              "KEY_RATE : 5.5 : System.Single ; KEY_TEXT : hi : System.String ; "
              "KEY_NEG : -3 : System.Int32 ; KEY_OFF : False : System.Boolean");
}

TEST_F(PlayerPrefsTest, SeparatorsAndBackslashesAreEscaped) {
    PlayerPrefs::SetString("a;b", "c:d\\");
    PlayerPrefs::Flush();
    EXPECT_EQ(readText(file), "a\\;b : c\\:d\\\\ : System.String");
}

TEST_F(PlayerPrefsTest, AwkwardStringsSurviveAFlushAndAReload) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"semi;colon", "a;b;;c"},
        {"colon:key", "x:y::z"},
        {"back\\slash", "\\"},
        {"spaced : key", " : "},
        {"spaced ; key", " ; "},
        {"empty value", ""},
        {"", "empty key"},
        {"mixed", "\\; \\: \\\\ ; : \\"},
        {"trailing backslash\\", "ends with\\"},
        {" leading and trailing ", "  "},
        {"unicode 金币", "钻石 💎 Ünïcödé"},
        {"line breaks", "one\ntwo\r\nthree\n"},
        {"tag lookalike", "1 : System.Int32 ; K : 2 : System.Int64"},
    };
    for (const auto& [key, value] : cases) {
        PlayerPrefs::SetString(key, value);
    }
    PlayerPrefs::Flush();
    Restart();
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_EQ(PlayerPrefs::GetString(key, "missing"), value) << key;
        EXPECT_EQ(PlayerPrefs::TypeTagOf(key), "System.String") << key;
    }
    EXPECT_FALSE(PlayerPrefs::HasChanged());  // every key was found
}

TEST_F(PlayerPrefsTest, EveryTypeKeepsItsValueAndTagThroughTheFile) {
    PlayerPrefs::SetInt("i_min", std::numeric_limits<int32_t>::min());
    PlayerPrefs::SetInt("i_max", std::numeric_limits<int32_t>::max());
    PlayerPrefs::SetLong("l_min", std::numeric_limits<int64_t>::min());
    PlayerPrefs::SetLong("l_max", std::numeric_limits<int64_t>::max());
    PlayerPrefs::SetFloat("f_tenth", 0.1f);
    PlayerPrefs::SetFloat("f_neg", -3.25f);
    PlayerPrefs::SetFloat("f_tiny", std::numeric_limits<float>::denorm_min());
    PlayerPrefs::SetFloat("f_max", FLT_MAX);
    PlayerPrefs::SetBool("b_true", true);
    PlayerPrefs::SetBool("b_false", false);
    PlayerPrefs::Flush();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("i_min", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("i_max", 0), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(PlayerPrefs::GetLong("l_min", 0), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(PlayerPrefs::GetLong("l_max", 0), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("f_tenth", 0), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("f_neg", 0), -3.25f);
    EXPECT_EQ(PlayerPrefs::GetFloat("f_tiny", 0), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(PlayerPrefs::GetFloat("f_max", 0), FLT_MAX);
    EXPECT_TRUE(PlayerPrefs::GetBool("b_true", false));
    EXPECT_FALSE(PlayerPrefs::GetBool("b_false", true));
    EXPECT_EQ(PlayerPrefs::TypeTagOf("i_min"), "System.Int32");
    EXPECT_EQ(PlayerPrefs::TypeTagOf("l_max"), "System.Int64");
    EXPECT_EQ(PlayerPrefs::TypeTagOf("f_tenth"), "System.Single");
    EXPECT_EQ(PlayerPrefs::TypeTagOf("b_true"), "System.Boolean");
    EXPECT_FALSE(PlayerPrefs::HasChanged());
}

TEST_F(PlayerPrefsTest, GettersParseTheStoredTextWithTheirOwnType) {
    PlayerPrefs::SetInt("int", 5);
    EXPECT_EQ(PlayerPrefs::GetString("int", ""), "5");
    EXPECT_EQ(PlayerPrefs::GetLong("int", 0), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("int", 0), 5.0f);

    PlayerPrefs::SetString("text", "TRUE");
    EXPECT_TRUE(PlayerPrefs::GetBool("text", false));

    PlayerPrefs::SetFloat("half", 2.5f);
    PlayerPrefs::SetString("word", "abc");
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("half", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetLong("word", 8), 8);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // A mismatch leaves the stored entry as it was.
    EXPECT_EQ(PlayerPrefs::TypeTagOf("half"), "System.Single");
    EXPECT_EQ(PlayerPrefs::GetString("word", ""), "abc");
}

// --- defaults and the changed mark ---

TEST_F(PlayerPrefsTest, GetOfAMissingKeyStoresTheDefaultWithTheRequestedType) {
    EXPECT_FALSE(PlayerPrefs::HasChanged());
    EXPECT_EQ(PlayerPrefs::GetInt("KEY_LEVEL", 1), 1);
    EXPECT_TRUE(PlayerPrefs::HasChanged());
    EXPECT_EQ(PlayerPrefs::GetFloat("KEY_RATE", 5.0f), 5.0f);
    EXPECT_EQ(PlayerPrefs::GetString("KEY_TIMER", "-1"), "-1");
    EXPECT_FALSE(PlayerPrefs::GetBool("KEY_AUTO", false));
    PlayerPrefs::Flush();
    EXPECT_EQ(readText(file), "KEY_LEVEL : 1 : System.Int32 ; KEY_RATE : 5 : System.Single ; "
                              "KEY_TIMER : -1 : System.String ; KEY_AUTO : False : System.Boolean");
}

TEST_F(PlayerPrefsTest, FlushOfAnUnchangedTableWritesNothing) {
    PlayerPrefs::Flush();
    EXPECT_FALSE(fs::exists(file));

    writeText(file, "A : 1 : System.Int32");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("A", 0), 1);  // found: no change
    writeText(file, "A : 2 : System.Int32");    // someone else's edit stays
    PlayerPrefs::Flush();
    EXPECT_EQ(readText(file), "A : 2 : System.Int32");
}

TEST_F(PlayerPrefsTest, DeleteKeyAloneDoesNotMakeAFlushWrite) {
    writeText(file, "A : 1 : System.Int32 ; B : 2 : System.Int32");
    Restart();
    PlayerPrefs::DeleteKey("A");
    EXPECT_FALSE(PlayerPrefs::HasKey("A"));
    EXPECT_FALSE(PlayerPrefs::HasChanged());
    PlayerPrefs::Flush();
    EXPECT_EQ(readText(file), "A : 1 : System.Int32 ; B : 2 : System.Int32");
}

TEST_F(PlayerPrefsTest, DeletedKeyIsAbsentOnceAnythingElseChanged) {
    writeText(file, "A : 1 : System.Int32 ; B : 2 : System.Int32");
    Restart();
    PlayerPrefs::DeleteKey("A");
    PlayerPrefs::SetInt("C", 3);
    PlayerPrefs::Flush();
    EXPECT_EQ(readText(file), "B : 2 : System.Int32 ; C : 3 : System.Int32");
}

TEST_F(PlayerPrefsTest, OnceChangedEveryLaterFlushOfTheRunWritesAgain) {
    PlayerPrefs::SetInt("A", 1);
    PlayerPrefs::Flush();
    writeText(file, "edited elsewhere");
    PlayerPrefs::Flush();
    EXPECT_EQ(readText(file), "A : 1 : System.Int32");
    PlayerPrefs::DeleteKey("A");
    PlayerPrefs::Flush();
    EXPECT_EQ(readText(file), "");
}

// --- loading ---

TEST_F(PlayerPrefsTest, ALineEndAtTheEndOfTheFileIsIgnored) {
    const std::string body = "A : 1 : System.Int32 ; B : x : System.String";
    for (const std::string ending : {"", "\n", "\r\n"}) {
        writeText(file, body + ending);
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("A", 0), 1) << "ending size " << ending.size();
        EXPECT_EQ(PlayerPrefs::GetString("B", ""), "x") << "ending size " << ending.size();
        EXPECT_EQ(PlayerPrefs::ToText(), body);
        EXPECT_FALSE(PlayerPrefs::HasChanged());
    }
}

TEST_F(PlayerPrefsTest, LoadReadsTheFirstThreePartsAndBooleansInAnyCase) {
    PlayerPrefs::LoadFromText("A : 5 : System.Int64 : extra : parts ; B : tRuE : System.Boolean ; "
                              "C : FALSE : System.Boolean ;  ; D : -0.5 : System.Single");
    EXPECT_EQ(PlayerPrefs::GetLong("A", 0), 5);
    EXPECT_TRUE(PlayerPrefs::GetBool("B", false));
    EXPECT_FALSE(PlayerPrefs::GetBool("C", true));
    EXPECT_EQ(PlayerPrefs::GetFloat("D", 0), -0.5f);
    EXPECT_EQ(PlayerPrefs::ToText(), "A : 5 : System.Int64 ; B : True : System.Boolean ; "
                                     "C : False : System.Boolean ; D : -0.5 : System.Single");
}

struct DamagedCase {
    const char* name;
    const char* text;
    const char* expectedLine;  // null: any one error line
};

class PlayerPrefsDamageTest : public PlayerPrefsTest, public ::testing::WithParamInterface<DamagedCase> {};

// Every damaged entry reads as missing with one error line; the good entry beside it survives.
TEST_P(PlayerPrefsDamageTest, DamagedEntryReadsAsMissingWithOneLogLine) {
    const DamagedCase& c = GetParam();
    writeText(file, std::string("GOOD : 42 : System.Int64 ; ") + c.text);
    Restart();
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetLong("GOOD", 0), 42);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    if (c.expectedLine != nullptr) {
        EXPECT_TRUE(log.Contains(c.expectedLine)) << log.lines().front().text;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("K", -7), -7);
    EXPECT_EQ(PlayerPrefs::GetFloat("K", -7), -7.0f);
    EXPECT_EQ(PlayerPrefs::GetBool("K", true), true);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerPrefsDamageTest,
    ::testing::Values(DamagedCase{"TooFewParts", "K : 5", nullptr}, DamagedCase{"OnePart", "K", nullptr},
                      DamagedCase{"UnsupportedType", "K : 1 : System.Double", "Unsupported type: System.Double"},
                      DamagedCase{"EmptyType", "K : 1 : ", "Unsupported type: "},
                      DamagedCase{"NotAnInteger", "K : abc : System.Int32", nullptr},
                      DamagedCase{"IntegerTooBig", "K : 2147483648 : System.Int32", nullptr},
                      DamagedCase{"IntegerWithSpace", "K :  5 : System.Int32", nullptr},
                      DamagedCase{"FloatNaN", "K : NaN : System.Single", nullptr},
                      DamagedCase{"FloatInfinity", "K : Infinity : System.Single", nullptr},
                      DamagedCase{"FloatTooBig", "K : 1e50 : System.Single", nullptr},
                      DamagedCase{"NotABoolean", "K : yes : System.Boolean", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, TheLaterOfTwoEntriesWithOneKeyWins) {
    LogCapture log;
    PlayerPrefs::LoadFromText("K : 1 : System.Int32 ; J : 0 : System.Int32 ; K : 2 : System.Int64");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(PlayerPrefs::GetLong("K", 0), 2);
    EXPECT_EQ(PlayerPrefs::TypeTagOf("K"), "System.Int64");
}

TEST_F(PlayerPrefsTest, AnUnreadableEntryIsKeptInTheFileUntilTheGameSetsIt) {
    // The third entry is noise, not a type: it is not kept.
    writeText(file, "K : 1.5 : System.Double ; L : x : System.Int32 ; N : 1 : \x01 ?");
    Restart();
    LogCapture log;
    EXPECT_TRUE(PlayerPrefs::HasKey("K"));
    EXPECT_FALSE(PlayerPrefs::HasKey("N"));
    PlayerPrefs::SetInt("M", 1);
    PlayerPrefs::Flush();
    EXPECT_EQ(readText(file), "K : 1.5 : System.Double ; L : x : System.Int32 ; M : 1 : System.Int32");
    EXPECT_EQ(PlayerPrefs::GetInt("L", 3), 3);  // reads as missing: the default replaces it
    PlayerPrefs::Flush();
    EXPECT_EQ(readText(file), "K : 1.5 : System.Double ; L : 3 : System.Int32 ; M : 1 : System.Int32");
}

TEST_F(PlayerPrefsTest, GarbageNeverCrashesTheLoad) {
    const std::vector<std::string> inputs = {
        std::string("\0\xff\xfe ; : ;;; :: \\", 16),
        " ; ; ; ",
        " :  :  : ",
        "\\\\\\ : \\ : System.String",
        std::string(1000, ';'),
        "K : \\",
        "\n",
        "\r\n",
        "\r",
    };
    LogCapture log;
    for (const std::string& text : inputs) {
        PlayerPrefs::LoadFromText(text);
        const std::string once = PlayerPrefs::ToText();
        PlayerPrefs::LoadFromText(once);
        EXPECT_EQ(PlayerPrefs::ToText(), once);
    }
}

TEST_F(PlayerPrefsTest, ManyDamagedEntriesAreReportedWithinABoundedNumberOfLines) {
    std::string text;
    for (int i = 0; i < 500; ++i) {
        text += "K" + std::to_string(i) + " : x : System.Int32 ; ";
    }
    LogCapture log;
    PlayerPrefs::LoadFromText(text);
    EXPECT_LE(log.Count(LogLevel::Error), 21);
    EXPECT_TRUE(PlayerPrefs::HasKey("K499"));
}

// --- safe writing ---

TEST_F(PlayerPrefsTest, FlushKeepsThePreviousFileAsTheBackupAndLeavesNoTemporaryFile) {
    PlayerPrefs::SetInt("A", 1);
    PlayerPrefs::Flush();
    EXPECT_FALSE(fs::exists(PlayerPrefs::BackupPath()));  // nothing to keep yet
    PlayerPrefs::SetInt("A", 2);
    PlayerPrefs::Flush();
    EXPECT_EQ(readText(file), "A : 2 : System.Int32");
    EXPECT_EQ(readText(PlayerPrefs::BackupPath()), "A : 1 : System.Int32");
    PlayerPrefs::SetInt("A", 3);
    PlayerPrefs::Flush();
    EXPECT_EQ(readText(PlayerPrefs::BackupPath()), "A : 2 : System.Int32");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"prefs.txt", "prefs.txt.bak"}));
}

TEST_F(PlayerPrefsTest, BackupIsLoadedWhenTheMainFileIsMissingEmptyOrUnreadable) {
    const std::string good = "A : 1 : System.Int32";
    for (const char* main : {static_cast<const char*>(nullptr), "", "\n", "garbage", "A : x : System.Int32"}) {
        writeText(PlayerPrefs::BackupPath(), good);
        fs::remove(file);
        if (main != nullptr) {
            writeText(file, main);
        }
        Restart();
        LogCapture log;
        EXPECT_EQ(PlayerPrefs::GetInt("A", 0), 1) << (main ? main : "(no file)");
        EXPECT_TRUE(PlayerPrefs::HasChanged());
        // The backup's text goes back into the main file; the good backup is not replaced by
        // the damaged main file.
        PlayerPrefs::Flush();
        EXPECT_EQ(readText(file), good);
        EXPECT_EQ(readText(PlayerPrefs::BackupPath()), good);
    }
}

TEST_F(PlayerPrefsTest, LoadingFromTheBackupIsLogged) {
    writeText(PlayerPrefs::BackupPath(), "A : 1 : System.Int32");
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("A", 0), 1);
    EXPECT_TRUE(log.Contains("Preferences loaded from the backup " + PlayerPrefs::BackupPath().string()));
}

TEST_F(PlayerPrefsTest, AGoodMainFileWinsOverTheBackup) {
    writeText(file, "A : 2 : System.Int32");
    writeText(PlayerPrefs::BackupPath(), "A : 1 : System.Int32");
    EXPECT_EQ(PlayerPrefs::GetInt("A", 0), 2);
    EXPECT_FALSE(PlayerPrefs::HasChanged());
}

TEST_F(PlayerPrefsTest, AnUnwritableFileIsRetriedAtTheNextFlush) {
    // The folder named by the path is a regular file, so nothing can be created in it (this
    // holds for every user, unlike permissions).
    const fs::path blocked = dir / "blocked";
    writeText(blocked, "not a folder");
    PlayerPrefs::SetFilePath(blocked / "prefs.txt");
    PlayerPrefs::SetInt("A", 1);
    {
        LogCapture log;
        PlayerPrefs::Flush();
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.lines().front().text.rfind("Cannot write the preferences file ", 0), 0u);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("A", 0), 1);  // the table is kept

    fs::remove(blocked);
    fs::create_directory(blocked);
    PlayerPrefs::SetInt("B", 2);
    PlayerPrefs::Flush();
    EXPECT_EQ(readText(blocked / "prefs.txt"), "A : 1 : System.Int32 ; B : 2 : System.Int32");
}

TEST_F(PlayerPrefsTest, AReadOnlyFolderIsRetriedAtTheNextFlush) {
    const fs::path folder = dir / "readonly";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    {
        // Permissions do not bind every user (root writes anyway).
        const fs::path probe = folder / "probe";
        std::ofstream out(probe);
        if (out.is_open()) {
            out.close();
            fs::remove(probe);
            fs::permissions(folder, fs::perms::owner_all);
            GTEST_SKIP() << "this user can write into a read-only folder";
        }
    }
    PlayerPrefs::SetFilePath(folder / "prefs.txt");
    PlayerPrefs::SetInt("A", 1);
    {
        LogCapture log;
        PlayerPrefs::Flush();
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    EXPECT_FALSE(fs::exists(folder / "prefs.txt"));
    fs::permissions(folder, fs::perms::owner_all);
    PlayerPrefs::Flush();
    EXPECT_EQ(readText(folder / "prefs.txt"), "A : 1 : System.Int32");
}

TEST_F(PlayerPrefsTest, TheStoreFollowsTheDataFolder) {
    PlayerPrefs::SetInt("A", 1);  // unsaved, and belongs to the old folder
    const fs::path other = dir / "other";
    fs::create_directory(other);
    writeText(other / "prefs.txt", "B : 2 : System.Int32");
    AppPaths::SetDataDir(other);
    EXPECT_EQ(PlayerPrefs::FilePath(), other / "prefs.txt");
    EXPECT_FALSE(PlayerPrefs::HasKey("A"));
    EXPECT_EQ(PlayerPrefs::GetInt("B", 0), 2);
    AppPaths::Reset();
}

TEST_F(PlayerPrefsTest, FlushCreatesAMissingDataFolder) {
    PlayerPrefs::SetFilePath(dir / "new" / "folder" / "prefs.txt");
    PlayerPrefs::SetBool("A", true);
    PlayerPrefs::Flush();
    EXPECT_EQ(readText(dir / "new" / "folder" / "prefs.txt"), "A : True : System.Boolean");
}

} // namespace
