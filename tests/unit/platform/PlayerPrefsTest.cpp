#include "platform/store/AppPaths.h"
#include "support/LogCapture.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/DataDirLock.h"
#include "platform/frame/ManualClock.h"

#include <gtest/gtest.h>

#include "support/SavedFile.h"

#include <unistd.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Goes past the store straight to disk, so a table already loaded does not see the new text until
// Restart(). Binary mode keeps CR and LF bytes exactly as given, which the line-ending cases
// depend on, and the stream closes on return, so the text is on disk before the next read.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Holds one private folder per test, so files left by one test cannot leak into the next. The
// store itself is static and outlives the fixture object, which is why both ends of a test have to
// reset or redirect it.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string and dir may be taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "prefs.txt";
        PlayerPrefs::SetFilePath(file);
    }
    void TearDown() override {
        PlayerPrefs::Reset();
        // The error_code overloads keep cleanup from throwing. Owner rights are added back to the
        // top folder first, because entries cannot be removed from a folder that lacks them; a
        // test that restricts a subfolder must restore it itself.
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

// A reader that keeps what it read asks the revision: every change of the table moves it, and
// reads that change nothing leave it.
TEST_F(PlayerPrefsTest, TheRevisionMovesWithEveryChangeOfTheTableAndOnlyThen) {
    PlayerPrefs::SetBool("KEY_A", true);
    struct Step {
        const char* what;
        void (*run)();
        bool changes;
    };
    const Step steps[] = {
        {"a read of a key that is there", [] { (void)PlayerPrefs::GetBool("KEY_A", false); }, false},
        {"HasKey", [] { (void)PlayerPrefs::HasKey("KEY_MISSING"); }, false},
        {"the text", [] { (void)PlayerPrefs::ToText(); }, false},
        {"a set of the same value", [] { PlayerPrefs::SetBool("KEY_A", true); }, true},
        {"a read storing its default", [] { (void)PlayerPrefs::GetInt("KEY_NEW", 3); }, true},
        {"a delete", [] { PlayerPrefs::DeleteKey("KEY_NEW"); }, true},
        {"a delete of a key not there", [] { PlayerPrefs::DeleteKey("KEY_NEW"); }, false},
        {"a replace", [] { PlayerPrefs::ReplaceWith("KEY_A : False : System.Boolean"); }, true},
        {"a load from text", [] { PlayerPrefs::LoadFromText("KEY_A : True : System.Boolean"); }, true},
        {"a reset", [] { PlayerPrefs::Reset(); }, true},
    };
    for (const Step& step : steps) {
        const uint64_t before = PlayerPrefs::Revision();
        step.run();
        EXPECT_EQ(PlayerPrefs::Revision() != before, step.changes) << step.what;
    }
}

TEST_F(PlayerPrefsTest, LevelSevenIsWrittenAsOneEntry) {
    PlayerPrefs::SetInt("KEY_LEVEL", 7);
    PlayerPrefs::Flush();
    EXPECT_EQ(FileText(file), "KEY_LEVEL : 7 : System.Int32");
}

// KEY_COIN is set twice and appears once, with the later value -1234 at its sorted place. KEY_NEG,
// set fifth, comes out second, so the order comes from the keys and not from the calls.
TEST_F(PlayerPrefsTest, EntriesAreJoinedInTheOrderOfTheirKeysWithTheirTypeTags) {
    PlayerPrefs::SetLong("KEY_COIN", 1234);
    PlayerPrefs::SetBool("KEY_SOUND", true);
    PlayerPrefs::SetFloat("KEY_RATE", 5.5f);
    PlayerPrefs::SetString("KEY_TEXT", "hi");
    PlayerPrefs::SetInt("KEY_NEG", -3);
    PlayerPrefs::SetLong("KEY_COIN", -1234);
    PlayerPrefs::SetBool("KEY_OFF", false);
    PlayerPrefs::Flush();
    EXPECT_EQ(FileText(file),
              "KEY_COIN : -1234 : System.Int64 ; KEY_NEG : -3 : System.Int32 ; KEY_OFF : False : System.Boolean ; "
              "KEY_RATE : 5.5 : System.Single ; KEY_SOUND : True : System.Boolean ; KEY_TEXT : hi : System.String");
}

TEST_F(PlayerPrefsTest, SeparatorsAndBackslashesAreEscaped) {
    PlayerPrefs::SetString("a;b", "c:d\\");
    PlayerPrefs::Flush();
    EXPECT_EQ(FileText(file), "a\\;b : c\\:d\\\\ : System.String");
}

TEST_F(PlayerPrefsTest, AwkwardStringsSurviveAFlushAndAReload) {
    // The values are chosen to look like the format itself. Without escaping, the last one would
    // split into further entries and add a key K with a System.Int64 tag; an empty key and an
    // empty value are both legal.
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
        // The fallback "missing" equals none of the stored values, so a lost entry cannot pass as
        // a found one.
        EXPECT_EQ(PlayerPrefs::GetString(key, "missing"), value) << key;
        EXPECT_EQ(PlayerPrefs::TypeTagOf(key), "System.String") << key;
    }
    EXPECT_FALSE(PlayerPrefs::HasChanged());  // every key was found
}

TEST_F(PlayerPrefsTest, EveryTypeKeepsItsValueAndTagThroughTheFile) {
    // Limits of each type are used because a parser that goes through a narrower type or loses
    // digits fails there first. The float comparisons further down are exact, so the text written
    // must read back to the same bits, even for the smallest denormal.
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
    // The default is the opposite of the stored value; with false as the default, a lost entry
    // would go unnoticed.
    EXPECT_FALSE(PlayerPrefs::GetBool("b_false", true));
    EXPECT_EQ(PlayerPrefs::TypeTagOf("i_min"), "System.Int32");
    EXPECT_EQ(PlayerPrefs::TypeTagOf("l_max"), "System.Int64");
    EXPECT_EQ(PlayerPrefs::TypeTagOf("f_tenth"), "System.Single");
    EXPECT_EQ(PlayerPrefs::TypeTagOf("b_true"), "System.Boolean");
    EXPECT_FALSE(PlayerPrefs::HasChanged());
}

// Values are kept as text, and the getter rather than the stored tag decides how to parse: 5
// stored as an int reads as "5", 5 or 5.0f.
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
    // "2.5" is no whole number and "abc" no number at all, so each getter returns its default and
    // logs one error, two in total. Unlike a read of a missing key, the default is not stored, so
    // the original text and tag remain.
    EXPECT_EQ(PlayerPrefs::GetInt("half", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetLong("word", 8), 8);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // A mismatch leaves the stored entry as it was.
    EXPECT_EQ(PlayerPrefs::TypeTagOf("half"), "System.Single");
    EXPECT_EQ(PlayerPrefs::GetString("word", ""), "abc");
}

// --- defaults and the changed mark ---

TEST_F(PlayerPrefsTest, GetOfAMissingKeyStoresTheDefaultWithTheRequestedType) {
    // A fresh table is unchanged, so the mark seen two lines below can only come from the read.
    // Code that merely asks for a setting therefore causes the next flush to write it.
    EXPECT_FALSE(PlayerPrefs::HasChanged());
    EXPECT_EQ(PlayerPrefs::GetInt("KEY_LEVEL", 1), 1);
    EXPECT_TRUE(PlayerPrefs::HasChanged());
    EXPECT_EQ(PlayerPrefs::GetFloat("KEY_RATE", 5.0f), 5.0f);
    // The tag follows the getter and not the look of the text: "-1" is saved as System.String. In
    // the same way 5.0f is saved as 5 but tagged System.Single.
    EXPECT_EQ(PlayerPrefs::GetString("KEY_TIMER", "-1"), "-1");
    EXPECT_FALSE(PlayerPrefs::GetBool("KEY_AUTO", false));
    PlayerPrefs::Flush();
    EXPECT_EQ(FileText(file),
              "KEY_AUTO : False : System.Boolean ; KEY_LEVEL : 1 : System.Int32 ; "
              "KEY_RATE : 5 : System.Single ; KEY_TIMER : -1 : System.String");
}

// Covers both ways to be unchanged: an empty table with no file, where none is created, and a
// loaded table whose reads all found their keys.
TEST_F(PlayerPrefsTest, FlushOfAnUnchangedTableWritesNothing) {
    PlayerPrefs::Flush();
    EXPECT_FALSE(fs::exists(file));

    writeText(file, "A : 1 : System.Int32");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("A", 0), 1);  // found: no change
    writeText(file, "A : 2 : System.Int32");    // someone else's edit stays
    PlayerPrefs::Flush();
    EXPECT_EQ(FileText(file), "A : 2 : System.Int32");
}

// Deleting removes the entry from memory but does not set the changed mark, so the flush is
// skipped and A is back after the next load unless something else changes first.
TEST_F(PlayerPrefsTest, DeleteKeyAloneDoesNotMakeAFlushWrite) {
    writeText(file, "A : 1 : System.Int32 ; B : 2 : System.Int32");
    Restart();
    PlayerPrefs::DeleteKey("A");
    EXPECT_FALSE(PlayerPrefs::HasKey("A"));
    EXPECT_FALSE(PlayerPrefs::HasChanged());
    PlayerPrefs::Flush();
    EXPECT_EQ(FileText(file), "A : 1 : System.Int32 ; B : 2 : System.Int32");
}

// The flush writes the whole table, not single edits, so the earlier deletion reaches the disk
// together with C.
TEST_F(PlayerPrefsTest, DeletedKeyIsAbsentOnceAnythingElseChanged) {
    writeText(file, "A : 1 : System.Int32 ; B : 2 : System.Int32");
    Restart();
    PlayerPrefs::DeleteKey("A");
    PlayerPrefs::SetInt("C", 3);
    PlayerPrefs::Flush();
    EXPECT_EQ(FileText(file), "B : 2 : System.Int32 ; C : 3 : System.Int32");
}

// A successful flush does not clear the changed mark. That is why the second flush replaces the
// outside edit, and why the deletion is written here although a deletion alone would not be; the
// emptied table gives an empty file.
TEST_F(PlayerPrefsTest, OnceChangedEveryLaterFlushOfTheRunWritesAgain) {
    PlayerPrefs::SetInt("A", 1);
    PlayerPrefs::Flush();
    writeText(file, "edited elsewhere");
    PlayerPrefs::Flush();
    EXPECT_EQ(FileText(file), "A : 1 : System.Int32");
    PlayerPrefs::DeleteKey("A");
    PlayerPrefs::Flush();
    EXPECT_EQ(FileText(file), "");
}

// --- loading ---

// What editors and copies add around a whole file is not damage: the entries load, nothing
// is kept aside, nothing is marked changed.
TEST_F(PlayerPrefsTest, WhiteSpaceAroundTheFileAndAByteOrderMarkAreTolerated) {
    const std::string body = "A : 1 : System.Int32 ; B : x : System.String";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"as written", body},
        {"line feed", body + "\n"},
        {"CR LF", body + "\r\n"},
        {"lone CR", body + "\r"},
        {"blank line", body + "\n\n"},
        {"space", body + " "},
        {"tab and spaces", body + " \t  "},
        {"byte-order mark", "\xEF\xBB\xBF" + body},
        {"mark and line end", "\xEF\xBB\xBF" + body + "\r\n"},
        {"CR after a tag inside", "A : 1 : System.Int32\r ; B : x : System.String"},
    };
    for (const auto& [name, text] : cases) {
        writeText(file, text);
        Restart();
        LogCapture log;
        EXPECT_EQ(PlayerPrefs::GetInt("A", 0), 1) << name;
        EXPECT_EQ(PlayerPrefs::GetString("B", ""), "x") << name;
        // The table is compared as text, so a stray CR or byte-order mark left inside a key, value
        // or tag would show even where the getters succeed.
        EXPECT_EQ(PlayerPrefs::ToText(), body) << name;
        EXPECT_FALSE(PlayerPrefs::HasChanged()) << name;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << name;
        // Exactly one directory entry means the main file alone: neither a damaged copy nor a
        // backup has been made.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << name;
    }
}

// Each getter parses the stored text with its own parser: a value that fits the type the key
// asks for is read whatever tag it was stored with.
TEST_F(PlayerPrefsTest, AValueThatFitsTheRequestedTypeIsReadWhateverItsTag) {
    // Tags and requested types are crossed on purpose. RATE is tagged as a float but its text is
    // "5", so it reads as a long; HALF carries the same tag with "2.5" and does not.
    writeText(file,
              "COIN : 1234 : System.Int32 ; LEVEL : 7 : System.Int64 ; RATE : 5 : System.Single ; "
              "BIG : 5000000000 : System.Int64 ; TEXT : 42 : System.String ; HALF : 2.5 : System.Single");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetLong("COIN", 0), 1234);
    EXPECT_EQ(PlayerPrefs::GetInt("LEVEL", 0), 7);
    EXPECT_EQ(PlayerPrefs::GetLong("RATE", 0), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("TEXT", 0), 42);
    EXPECT_EQ(PlayerPrefs::GetFloat("COIN", 0), 1234.0f);
    LogCapture log;
    // 5000000000 is above the 32-bit maximum of 2147483647, so the default is returned instead of
    // a truncated number, while the 64-bit read below still finds the full value.
    EXPECT_EQ(PlayerPrefs::GetInt("BIG", -1), -1) << "does not fit 32 bits";
    EXPECT_EQ(PlayerPrefs::GetInt("HALF", -1), -1) << "not a whole number";
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(PlayerPrefs::GetLong("BIG", 0), 5000000000) << "the entry is left as it was";
}

// A float is a finite number whatever its tag: a text entry holding "nan" or "inf" (a hand
// edit) reads as the default, so it can never be written back as a float the next load drops.
TEST_F(PlayerPrefsTest, AFloatReadFromTextIsAlwaysFinite) {
    // The largest float is about 3.4e38. D at 1e39 would overflow to infinity and is refused like
    // the spelled-out names, while E at 3e38 still fits. The String tag lets these texts pass the
    // load, so the check happens in the getter.
    writeText(file,
              "A : nan : System.String ; B : inf : System.String ; C : -Infinity : System.String ; "
              "D : 1e39 : System.String ; E : 3e38 : System.String");
    Restart();
    LogCapture log;
    for (const char* key : {"A", "B", "C", "D"}) {
        EXPECT_EQ(PlayerPrefs::GetFloat(key, 5.0f), 5.0f) << key;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("E", 5.0f), 3e38f);
    EXPECT_EQ(PlayerPrefs::GetString("A", ""), "nan") << "the entry is left as it was";

    // The read yields 5 because "nan" is refused, and the write then turns the entry into a float
    // with the text 5. This read-then-save pattern is the way a non-finite value could have
    // entered the file.
    PlayerPrefs::SetFloat("A", PlayerPrefs::GetFloat("A", 5.0f));
    PlayerPrefs::Flush();
    Restart();
    LogCapture reload;
    EXPECT_EQ(PlayerPrefs::GetFloat("A", 0.0f), 5.0f);
    EXPECT_EQ(reload.Count(LogLevel::Error), 0) << "the file written loads whole";
}

TEST_F(PlayerPrefsTest, LoadReadsTheFirstThreePartsAndBooleansInAnyCase) {
    // Parts after the tag are dropped and the blank entry between two separators is skipped.
    // Writing the table again normalises it: tRuE becomes True and the extra parts of A are gone.
    PlayerPrefs::LoadFromText(
        "A : 5 : System.Int64 : extra : parts ; B : tRuE : System.Boolean ; "
        "C : FALSE : System.Boolean ;  ; D : -0.5 : System.Single");
    EXPECT_EQ(PlayerPrefs::GetLong("A", 0), 5);
    EXPECT_TRUE(PlayerPrefs::GetBool("B", false));
    EXPECT_FALSE(PlayerPrefs::GetBool("C", true));
    EXPECT_EQ(PlayerPrefs::GetFloat("D", 0), -0.5f);
    EXPECT_EQ(PlayerPrefs::ToText(),
              "A : 5 : System.Int64 ; B : True : System.Boolean ; "
              "C : False : System.Boolean ; D : -0.5 : System.Single");
}

// The damaged files kept aside in the data folder.
std::vector<fs::path> asideCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // Matches copies of both the main file and the backup, since either name has this marker
        // in the middle.
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    // Directory iteration has no defined order; sorting makes the result repeatable for callers
    // that index into it.
    std::sort(found.begin(), found.end());
    return found;
}

// One broken entry for the parameterized test below. The text has to use the key K, because the
// test checks that K is missing and later stores a default under it.
struct DamagedCase {
    const char* name;
    const char* text;
    const char* expectedLine;  // null: any error line
};

class PlayerPrefsDamageTest : public PlayerPrefsTest, public ::testing::WithParamInterface<DamagedCase> {};

// A damaged entry reads as missing with an error line; the good entry beside it survives, and
// the damaged file is kept aside, byte for byte, before anything writes over it.
TEST_P(PlayerPrefsDamageTest, DamagedEntryReadsAsMissingAndTheFileIsKeptAside) {
    const DamagedCase& c = GetParam();
    const std::string text = std::string("GOOD : 42 : System.Int64 ; ") + c.text;
    writeText(file, text);
    Restart();
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetLong("GOOD", 0), 42);
    EXPECT_TRUE(PlayerPrefs::HasChanged()) << "a damaged file is marked to be written whole again";
    if (c.expectedLine != nullptr) {
        EXPECT_TRUE(log.Contains(c.expectedLine)) << log.lines().front().text;
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("K"));
    EXPECT_EQ(PlayerPrefs::GetInt("K", -7), -7);
    const auto aside = asideCopies(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(FileText(aside[0]), text);
    EXPECT_TRUE(
        log.Contains("Preferences file " + file.string() + " is damaged; its text is kept as " + aside[0].string()));
    PlayerPrefs::Flush();
    EXPECT_EQ(FileText(file), "GOOD : 42 : System.Int64 ; K : -7 : System.Int32");
    EXPECT_EQ(FileText(aside[0]), text);
}

// The first flush after a damaged load writes the file whole, though the game changed nothing.
TEST_F(PlayerPrefsTest, ADamagedFileIsWrittenWholeAtTheFirstFlush) {
    writeText(file, "GOOD : 42 : System.Int64 ; K : 5");
    Restart();
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetLong("GOOD", 0), 42);
    PlayerPrefs::Flush();
    EXPECT_EQ(FileText(file), "GOOD : 42 : System.Int64");
}

// The values sit just beyond what is accepted: 2147483648 is one more than an int32 holds, and the
// doubled space leaves " 5" as the value, which is refused because one space belongs to the
// separator. A null line is used where the exact wording is not checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerPrefsDamageTest,
    ::testing::Values(DamagedCase{"TooFewParts", "K : 5", nullptr}, DamagedCase{"OnePart", "K", nullptr},
                      DamagedCase{"UnsupportedType", "K : 1 : System.Double", "Unsupported type: System.Double"},
                      DamagedCase{"CutType", "K : 1 : System.In", "Unsupported type: System.In"},
                      DamagedCase{"EmptyType", "K : 1 : ", nullptr},
                      DamagedCase{"NotAnInteger", "K : abc : System.Int32", nullptr},
                      DamagedCase{"IntegerTooBig", "K : 2147483648 : System.Int32", nullptr},
                      DamagedCase{"IntegerWithSpace", "K :  5 : System.Int32", nullptr},
                      DamagedCase{"FloatNaN", "K : NaN : System.Single", nullptr},
                      DamagedCase{"FloatInfinity", "K : Infinity : System.Single", nullptr},
                      DamagedCase{"FloatTooBig", "K : 1e50 : System.Single", nullptr},
                      DamagedCase{"NotABoolean", "K : yes : System.Boolean", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The repeated key is reported once, and the later entry replaces both value and tag, so K ends as
// a 64-bit 2.
TEST_F(PlayerPrefsTest, TheLaterOfTwoEntriesWithOneKeyWins) {
    LogCapture log;
    PlayerPrefs::LoadFromText("K : 1 : System.Int32 ; J : 0 : System.Int32 ; K : 2 : System.Int64");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(PlayerPrefs::GetLong("K", 0), 2);
    EXPECT_EQ(PlayerPrefs::TypeTagOf("K"), "System.Int64");
}

TEST_F(PlayerPrefsTest, GarbageNeverCrashesTheLoad) {
    // The first input is built with an explicit length of 16 because it starts with a zero byte;
    // the plain C-string constructor would stop there and give an empty string.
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
        "\xEF\xBB",
        // Only the key after a damaged entry starts with a byte-order mark: written first, the
        // mark would be read as the file's.
        "K : x : System.Int32 ; \xEF\xBB\xBFY : 2 : System.Int32",
        "K : x : System.Int32 ; \xEF\xBB\xBF\xEF\xBB\xBFY : 2 : System.Int32",
    };
    LogCapture log;
    for (const std::string& text : inputs) {
        PlayerPrefs::LoadFromText(text);
        // Whatever the garbage loads as, its written form must be stable: loading that text and
        // writing it again has to give the same text. Otherwise a table could change with each
        // save and restart.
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
    text += "GOOD : 1 : System.Int32";
    LogCapture log;
    PlayerPrefs::LoadFromText(text);
    // The first 20 damaged entries get a line each and the other 480 of the 500 share one summary
    // line, which makes the limit 21. Loading still goes on to the good entry at the end.
    EXPECT_LE(log.Count(LogLevel::Error), 21);
    EXPECT_TRUE(log.Contains("Preferences file text: 480 more damaged entries"));
    EXPECT_EQ(PlayerPrefs::GetInt("GOOD", 0), 1);
}

// --- the backup and damaged files ---

TEST_F(PlayerPrefsTest, TheBackupHoldsThePreviousDifferentGeneration) {
    // Follows two generations. The first flush has no older file to keep; the flush with 2 moves
    // the text with 1 into the backup. Later flushes with equal text must leave the backup alone,
    // or both files would soon hold the same generation.
    PlayerPrefs::SetInt("A", 1);
    PlayerPrefs::Flush();
    EXPECT_FALSE(fs::exists(PlayerPrefs::BackupPath()));  // nothing to keep yet
    PlayerPrefs::SetInt("A", 2);
    PlayerPrefs::Flush();
    EXPECT_EQ(FileText(file), "A : 2 : System.Int32");
    EXPECT_EQ(FileText(PlayerPrefs::BackupPath()), "A : 1 : System.Int32");
    // Saving the same table again (the second flush at quit) keeps the older generation.
    PlayerPrefs::Flush();
    PlayerPrefs::Flush();
    EXPECT_EQ(FileText(PlayerPrefs::BackupPath()), "A : 1 : System.Int32");

    // The next run: its first different save makes the last run's file the backup.
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("A", 0), 2);
    // Sets the value already stored. This marks the table changed and the flush runs, but the text
    // equals the file, so the backup stays at 1 until the value 3 makes a real difference.
    PlayerPrefs::SetInt("A", 2);
    PlayerPrefs::Flush();
    EXPECT_EQ(FileText(PlayerPrefs::BackupPath()), "A : 1 : System.Int32");
    PlayerPrefs::SetInt("A", 3);
    PlayerPrefs::Flush();
    EXPECT_EQ(FileText(PlayerPrefs::BackupPath()), "A : 2 : System.Int32");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"prefs.txt", "prefs.txt.bak"})) << "no temporary file is left";
}

// Whatever the main file lost, the backup fills in; what the main file still holds whole is
// newer and wins; the damaged main file never becomes the backup.
TEST_F(PlayerPrefsTest, TheBackupFillsInWhatTheMainFileLost) {
    // The backup holds 1 throughout and the main files hold 2, so each number in the loaded text
    // shows which file its entry came from.
    const std::string backup = "A : 1 : System.Int32 ; B : 1 : System.Int32 ; C : 1 : System.Int32";
    struct Case {
        const char* name;
        const char* main;  // null: no main file
        const char* loaded;
        bool keptAside;
    };
    // A main file that ends cleanly can still be cut. If the backup's last key, C, is missing, the
    // file counts as cut short and C is filled in; if C is present but B is missing, B counts as
    // deleted and stays away.
    const Case cases[] = {
        {"no main file", nullptr, "A : 1 : System.Int32 ; B : 1 : System.Int32 ; C : 1 : System.Int32", false},
        {"empty", "", "A : 1 : System.Int32 ; B : 1 : System.Int32 ; C : 1 : System.Int32", true},
        {"garbage", "garbage", "A : 1 : System.Int32 ; B : 1 : System.Int32 ; C : 1 : System.Int32", true},
        {"cut mid-entry", "A : 2 : System.Int32 ; B : 2 : Sys",
         "A : 2 : System.Int32 ; B : 1 : System.Int32 ; C : 1 : System.Int32", true},
        {"cut in a separator", "A : 2 : System.Int32 ;",
         "A : 2 : System.Int32 ; B : 1 : System.Int32 ; C : 1 : System.Int32", true},
        {"cut at an entry", "A : 2 : System.Int32 ; B : 2 : System.Int32",
         "A : 2 : System.Int32 ; B : 2 : System.Int32 ; C : 1 : System.Int32", true},
        {"damaged in the middle", "A : 2 : System.Int32 ; B : x : System.Int32 ; C : 2 : System.Int32",
         "A : 2 : System.Int32 ; B : 1 : System.Int32 ; C : 2 : System.Int32", true},
        // A key deleted on purpose (not the last one) stays deleted.
        {"whole, one key deleted", "A : 2 : System.Int32 ; C : 2 : System.Int32",
         "A : 2 : System.Int32 ; C : 2 : System.Int32", false},
    };
    for (const Case& c : cases) {
        // Copies from the previous case are removed first, so the count below belongs to this case
        // alone.
        for (const auto& p : asideCopies(dir)) fs::remove(p);
        writeText(PlayerPrefs::BackupPath(), backup);
        fs::remove(file);
        if (c.main != nullptr) {
            writeText(file, c.main);
        }
        Restart();
        LogCapture log;
        EXPECT_EQ(PlayerPrefs::ToText(), c.loaded) << c.name;
        EXPECT_EQ(asideCopies(dir).size(), c.keptAside ? 1u : 0u) << c.name;
        // The table counts as changed when the loaded text differs from the main file, with a
        // missing file treated as empty text. The repaired table is therefore written by the next
        // flush without any setter being called.
        const bool repaired = std::string(c.loaded) != (c.main ? c.main : "");
        EXPECT_EQ(PlayerPrefs::HasChanged(), repaired) << c.name;
        // The second flush matters: the first replaces a damaged or missing main file, and neither
        // may push the good backup out.
        PlayerPrefs::Flush();
        PlayerPrefs::Flush();
        if (repaired) {
            EXPECT_EQ(FileText(file), c.loaded) << c.name;
        }
        EXPECT_EQ(FileText(PlayerPrefs::BackupPath()), backup) << c.name;
    }
}

TEST_F(PlayerPrefsTest, LoadingFromTheBackupIsLogged) {
    // No restart is needed, because nothing has touched the store since SetUp and the load still
    // lies ahead.
    writeText(PlayerPrefs::BackupPath(), "A : 1 : System.Int32");
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("A", 0), 1);
    EXPECT_TRUE(
        log.Contains("Preferences loaded from the backup " + PlayerPrefs::BackupPath().string() + " (1 entry)"));
}

TEST_F(PlayerPrefsTest, AGoodMainFileWinsOverTheBackup) {
    writeText(file, "A : 2 : System.Int32");
    // Key "0" stands last in this text but sorts before "A". The last key in sorted order is A,
    // which the main file has, so the main file counts as whole and "0" is not brought back.
    writeText(PlayerPrefs::BackupPath(), "A : 1 : System.Int32 ; 0 : 1 : System.Int32");
    EXPECT_EQ(PlayerPrefs::GetInt("A", 0), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("0")) << "deleted on purpose";
    EXPECT_FALSE(PlayerPrefs::HasChanged());
}

TEST_F(PlayerPrefsTest, ADamagedBackupIsKeptAsideBeforeItIsReplaced) {
    writeText(file, "A : 2 : System.Int32");
    // The main file is good and wins, yet the load checks the backup as well and copies its
    // damaged text aside, before a later flush could replace it.
    writeText(PlayerPrefs::BackupPath(), "A : 1 : Sys");
    EXPECT_EQ(PlayerPrefs::GetInt("A", 0), 2);
    const auto aside = asideCopies(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].filename().string().rfind("prefs.txt.bak.damaged-", 0), 0u);
    EXPECT_EQ(FileText(aside[0]), "A : 1 : Sys");
}

TEST_F(PlayerPrefsTest, DamagedCopiesAreNamedWithTheTimeAndNeverOverwriteEachOther) {
    for (int run = 0; run < 3; ++run) {
        // Each run writes a different text, so an overwritten copy would show up as a missing text
        // below. The main file is not flushed between runs; only the load makes the copies.
        writeText(file, "A : " + std::to_string(run) + " : Sys");
        Restart();
        LogCapture log;
        (void)PlayerPrefs::HasKey("A");
    }
    const auto aside = asideCopies(dir);
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> texts;
    for (const auto& p : aside) {
        const std::string name = p.filename().string();
        // prefs.txt.damaged-YYYYMMDD-HHMMSS with "-2", "-3" when one load per second is not enough.
        EXPECT_EQ(name.rfind("prefs.txt.damaged-", 0), 0u) << name;
        EXPECT_GE(name.size(), std::string("prefs.txt.damaged-20260101-000000").size()) << name;
        texts.push_back(FileText(p));
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"A : 0 : Sys", "A : 1 : Sys", "A : 2 : Sys"}));
}

// Under a clock that stands still (scripted runs) every damaged load still finds a name for its
// copy, so the save after it is written: the names never run out.
TEST_F(PlayerPrefsTest, DamagedCopiesNeverRunOutOfNamesUnderAStoppedClock) {
    ManualClock stopped;
    Clock::Install(&stopped);
    for (int run = 0; run < 120; ++run) {
        writeText(file, "A : " + std::to_string(run) + " : Sys");
        Restart();
        LogCapture log;
        PlayerPrefs::SetInt("B", run);
        PlayerPrefs::Flush();
        ASSERT_EQ(FileText(file), "B : " + std::to_string(run) + " : System.Int32") << "load " << run;
    }
    Clock::Install(nullptr);
    const auto aside = asideCopies(dir);
    EXPECT_EQ(aside.size(), 120u);
    EXPECT_TRUE(fs::exists(dir / "prefs.txt.damaged-20240101-000000"));
    EXPECT_TRUE(fs::exists(dir / "prefs.txt.damaged-20240101-000000-120"));
    EXPECT_EQ(FileText(dir / "prefs.txt.damaged-20240101-000000-120"), "A : 119 : Sys");
}

// Files planted under the temporary names of the way they used to be made (the process id and a
// counter) block nothing: the names are not guessable now.
TEST_F(PlayerPrefsTest, PlantedTemporaryNamesNeverBlockASave) {
    for (int n = 0; n < 200; ++n) {
        const std::string suffix = ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n);
        writeText(dir / ("prefs.txt" + suffix), "planted");
        writeText(dir / ("prefs.txt.bak" + suffix), "planted");
    }
    const int failedBefore = PlayerPrefs::FailedWrites();
    PlayerPrefs::SetInt("A", 1);
    PlayerPrefs::Flush();
    PlayerPrefs::SetInt("A", 2);
    PlayerPrefs::Flush();
    EXPECT_EQ(PlayerPrefs::FailedWrites(), failedBefore);
    EXPECT_EQ(FileText(file), "A : 2 : System.Int32");
    EXPECT_EQ(FileText(PlayerPrefs::BackupPath()), "A : 1 : System.Int32");
}

// What a crash leaves in the middle of a write goes at the next start: only the store's own
// temporary files, only by the holder of the folder's lock.
TEST_F(PlayerPrefsTest, StaleTemporariesAreRemovedByTheLockHolderOnly) {
    const std::vector<std::string> ours = {"prefs.txt.tmp-4242-17", "prefs.txt.bak.tmp-4242-0",
                                           "prefs.txt.auto-3.tmp-77-00c0ffee00c0ffee",
                                           "prefs.txt.tmp-1-0123456789abcdef"};
    const std::vector<std::string> notOurs = {"prefs.txt.tmp",       "prefs.txt.tmp-12",    "prefs.txt.tmp-1-2-3",
                                              "prefs.txt.tmp-1-XYZ", "prefs.txt.auto-.tmp-1-2", "other.txt.tmp-1-2",
                                              "prefs.txt.damaged-20240101-000000",           "prefs.txt.bak",
                                              "xprefs.txt.tmp-1-2"};
    for (const auto& n : ours) writeText(dir / n, "stale");
    for (const auto& n : notOurs) writeText(dir / n, "keep");
    const fs::path victim = dir / "victim";
    writeText(victim, "keep");
    fs::create_symlink(victim, dir / "prefs.txt.tmp-9-9");  // a link is never ours
    fs::create_directory(dir / "prefs.txt.tmp-8-8");

    {
        const DataDirLock other(dir);
        ASSERT_TRUE(other.held());
        const DataDirLock refused(dir);  // another game plays here
        EXPECT_EQ(PlayerPrefs::RemoveStaleTemporaries(refused), 0);
        for (const auto& n : ours) EXPECT_TRUE(fs::exists(dir / n)) << n;
    }
    const DataDirLock lock(dir);
    ASSERT_TRUE(lock.held());
    EXPECT_EQ(PlayerPrefs::RemoveStaleTemporaries(lock), static_cast<int>(ours.size()));
    for (const auto& n : ours) EXPECT_FALSE(fs::exists(dir / n)) << n;
    for (const auto& n : notOurs) EXPECT_EQ(FileText(dir / n), "keep") << n;
    EXPECT_TRUE(fs::is_symlink(dir / "prefs.txt.tmp-9-9"));
    EXPECT_EQ(FileText(victim), "keep");
    EXPECT_TRUE(fs::is_directory(dir / "prefs.txt.tmp-8-8"));
}

// Every file of the save counts as a write that can fail: the backup generation too, though the
// save itself was written.
TEST_F(PlayerPrefsTest, AFailedBackupGenerationCountsAsAFailedWrite) {
    PlayerPrefs::SetInt("A", 1);
    PlayerPrefs::Flush();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("A", 0), 1);
    fs::create_directory(PlayerPrefs::BackupPath());  // after the load: the store means to write it
    writeText(PlayerPrefs::BackupPath() / "inside", "x");
    const int flushesBefore = PlayerPrefs::FailedFlushes();
    const int writesBefore = PlayerPrefs::FailedWrites();
    LogCapture log;
    PlayerPrefs::SetInt("A", 2);
    PlayerPrefs::Flush();
    EXPECT_EQ(FileText(file), "A : 2 : System.Int32");
    EXPECT_EQ(PlayerPrefs::FailedFlushes(), flushesBefore);
    EXPECT_EQ(PlayerPrefs::FailedWrites(), writesBefore + 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// --- files that are not written over ---

TEST_F(PlayerPrefsTest, AMainFileThatCannotBeReadIsNeverWrittenOver) {
    // A folder in the file's place cannot be read as a save by any user.
    fs::create_directory(file);
    writeText(file / "inside", "someone's");
    writeText(PlayerPrefs::BackupPath(), "A : 1 : System.Int32");
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("A", 0), 1) << "the backup is played";
    EXPECT_TRUE(log.Contains("Preferences file " + file.string() +
                             " cannot be read (not a regular file); it is left as it is and not written over"));
    // The failure count is shared by the whole process, so it is compared with its earlier value
    // instead of an absolute number.
    const int failedBefore = PlayerPrefs::FailedFlushes();
    PlayerPrefs::SetInt("A", 2);
    PlayerPrefs::Flush();
    EXPECT_EQ(PlayerPrefs::FailedFlushes(), failedBefore + 1);
    EXPECT_TRUE(log.Contains("Cannot write the preferences file " + file.string() +
                             ": it exists but could not be read, so it is not written over"));
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(FileText(file / "inside"), "someone's");
    EXPECT_EQ(FileText(PlayerPrefs::BackupPath()), "A : 1 : System.Int32");
}

TEST_F(PlayerPrefsTest, AFileWithoutReadPermissionIsNeverWrittenOver) {
    writeText(file, "A : 1 : System.Int32");
    fs::permissions(file, fs::perms::none);
    // Opening the file shows whether the removed permission binds this user; it does not for root.
    // In that case the store could read and rewrite the file as usual and the test would prove
    // nothing.
    if (std::ifstream(file).is_open()) {
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        GTEST_SKIP() << "this user reads files without read permission";
    }
    LogCapture log;
    PlayerPrefs::SetInt("A", 2);
    PlayerPrefs::Flush();
    // Read permission has to return before the comparison, since FileText opens the same file.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FileText(file), "A : 1 : System.Int32");
}

TEST_F(PlayerPrefsTest, SavesAreCappedInSize) {
    // Too large to be a save: not loaded, not written over.
    const std::string huge = "A : " + std::string(PlayerPrefs::MaxFileSize, 'x') + " : System.String";
    writeText(file, huge);
    {
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("A"));
        EXPECT_TRUE(log.Contains("Preferences file " + file.string() + " cannot be read (larger than the " +
                                 std::to_string(PlayerPrefs::MaxFileSize) +
                                 " bytes it may have); it is left as it is and not written over"));
        PlayerPrefs::SetInt("B", 1);
        PlayerPrefs::Flush();
        EXPECT_EQ(FileText(file).size(), huge.size());
    }
    // A table too large to be a save is not written, with a clear error.
    fs::remove(file);
    Restart();
    PlayerPrefs::SetInt("B", 1);
    PlayerPrefs::Flush();
    PlayerPrefs::SetString("A", std::string(PlayerPrefs::MaxFileSize, 'x'));
    LogCapture log;
    const int failedBefore = PlayerPrefs::FailedFlushes();
    PlayerPrefs::Flush();
    EXPECT_EQ(PlayerPrefs::FailedFlushes(), failedBefore + 1);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.lines()[0].text.find("more than the 1048576 a save may have"), std::string::npos);
    EXPECT_EQ(FileText(file), "B : 1 : System.Int32");
}

// The new text is written under a name no one else uses, created afresh: a link planted under
// the old fixed temporary name leads nowhere.
TEST_F(PlayerPrefsTest, TheTemporaryFileNeverFollowsALink) {
    const fs::path victim = dir / "victim";
    writeText(victim, "precious");
    fs::create_symlink(victim, dir / "prefs.txt.tmp");
    fs::create_symlink(victim, dir / "prefs.txt.bak.tmp");
    // Two flushes are needed to reach both links: the first writes only the main file, the second
    // also writes a backup.
    PlayerPrefs::SetInt("A", 1);
    PlayerPrefs::Flush();
    PlayerPrefs::SetInt("A", 2);
    PlayerPrefs::Flush();
    EXPECT_EQ(FileText(victim), "precious");
    EXPECT_EQ(FileText(file), "A : 2 : System.Int32");
    EXPECT_EQ(FileText(PlayerPrefs::BackupPath()), "A : 1 : System.Int32");
}

// Two processes flushing into one folder at once (what the folder lock prevents for the game)
// still never leave a torn file: each writes its own temporary file.
TEST_F(PlayerPrefsTest, ConcurrentWritersNeverTearTheFile) {
    // Different letters and lengths make any mixture of the two texts, or a shortened one, unequal
    // to both.
    const std::string texts[2] = {std::string(3000, 'a'), std::string(5000, 'b')};
    // Taken before the fork, so each child inherits the same starting count and can report its own
    // failures through its exit code.
    const int failedBefore = PlayerPrefs::FailedFlushes();
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        children[i] = ::fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            // The child collects its log lines and prints them to stderr at the end. It then
            // leaves through _exit, so the fixture's TearDown does not run in the child and delete
            // the folder while the others still use it.
            LogCapture quiet;
            for (int n = 0; n < 200; ++n) {
                PlayerPrefs::SetString("K", texts[i]);
                PlayerPrefs::SetInt("N", n);
                PlayerPrefs::Flush();
            }
            for (const auto& line : quiet.lines()) std::fprintf(stderr, "writer %d: %s\n", i, line.text.c_str());
            ::_exit(PlayerPrefs::FailedFlushes() == failedBefore ? 0 : 1);
        }
    }
    int torn = 0;
    for (int n = 0; n < 400; ++n) {
        LogCapture quiet;
        Restart();
        const std::string k = PlayerPrefs::GetString("K", "");
        // An empty result is not counted as torn, because the parent may load before either child
        // has finished its first save. The default stored by that read stays in memory, as the
        // parent does not flush.
        torn += (!k.empty() && k != texts[0] && k != texts[1]) ? 1 : 0;
    }
    // Both writers must be finished before the final checks, or the last load could still see an
    // earlier round.
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(torn, 0);
    Restart();
    const std::string k = PlayerPrefs::GetString("K", "");
    EXPECT_TRUE(k == texts[0] || k == texts[1]);
    // Whichever child flushed last, that was its round n = 199, so N is 199 no matter how the two
    // interleaved.
    EXPECT_EQ(PlayerPrefs::GetInt("N", 0), 199);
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

    // The path stays the same but now names a real folder. The next file must hold A as well as B,
    // which shows that the failed flush lost nothing from the table.
    fs::remove(blocked);
    fs::create_directory(blocked);
    PlayerPrefs::SetInt("B", 2);
    PlayerPrefs::Flush();
    EXPECT_EQ(FileText(blocked / "prefs.txt"), "A : 1 : System.Int32 ; B : 2 : System.Int32");
}

TEST_F(PlayerPrefsTest, AReadOnlyFolderIsRetriedAtTheNextFlush) {
    const fs::path folder = dir / "readonly";
    fs::create_directory(folder);
    // Read and execute rights still allow looking into the folder, so only the creation of files
    // fails.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    {
        // Permissions do not bind every user (root writes anyway).
        const fs::path probe = folder / "probe";
        // Tries to create a file the way a flush must. If that succeeds, the probe is removed and
        // full rights are restored before the skip.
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
    // Besides letting the retry succeed, this lets TearDown empty the folder, as it adds rights to
    // the top folder only.
    fs::permissions(folder, fs::perms::owner_all);
    // No setter runs between the two flushes, so the write happens only because the failed flush
    // left the table marked changed.
    PlayerPrefs::Flush();
    EXPECT_EQ(FileText(folder / "prefs.txt"), "A : 1 : System.Int32");
}

TEST_F(PlayerPrefsTest, TheStoreFollowsTheDataFolder) {
    PlayerPrefs::SetInt("A", 1);  // unsaved, and belongs to the old folder
    const fs::path other = dir / "other";
    fs::create_directory(other);
    writeText(other / "prefs.txt", "B : 2 : System.Int32");
    // Moving the data folder changes the store's path and drops the loaded table, so the unsaved A
    // does not reach the other folder's file.
    AppPaths::SetDataDir(other);
    EXPECT_EQ(PlayerPrefs::FilePath(), other / "prefs.txt");
    EXPECT_FALSE(PlayerPrefs::HasKey("A"));
    EXPECT_EQ(PlayerPrefs::GetInt("B", 0), 2);
    // TearDown resets PlayerPrefs but not AppPaths, so the redirected folder has to be undone
    // here, or later tests in the process would inherit it.
    AppPaths::Reset();
}

TEST_F(PlayerPrefsTest, FlushCreatesAMissingDataFolder) {
    // Two levels are missing, so creating just the last folder would not be enough.
    PlayerPrefs::SetFilePath(dir / "new" / "folder" / "prefs.txt");
    PlayerPrefs::SetBool("A", true);
    PlayerPrefs::Flush();
    EXPECT_EQ(FileText(dir / "new" / "folder" / "prefs.txt"), "A : True : System.Boolean");
}

}  // namespace
