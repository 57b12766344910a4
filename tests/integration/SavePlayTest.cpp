// Saving in the real main scene, headless: a save cut short at any byte loses nothing a whole
// copy still holds, the periodic save runs every 60 s, and the player's switches are saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/PlayerPrefKey.h"
#include "flow/GameController.h"
#include "integration/MainGameOptions.h"
#include "support/LogCapture.h"
#include "platform/store/PlayerPrefs.h"
#include "support/TestHarness.h"
#include "presentation/SoundController.h"
#include "weapons/Gun.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The entries of a file written by the game, key -> "value : type": those whose type tag ends
// within the first `length` bytes (the whole entries of the file cut there).
using Entries = std::map<std::string, std::string>;

Entries WholeEntriesOfPrefix(const std::string& text, std::size_t length) {
    Entries out;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find(" ; ", from);
        if (end == std::string::npos) end = text.size();
        if (end > length) break;
        const std::string piece = text.substr(from, end - from);
        const std::size_t colon = piece.find(" : ");
        out[piece.substr(0, colon)] = piece.substr(colon + 3);
        from = end + 3;
    }
    return out;
}

Entries Parse(const std::string& text) { return WholeEntriesOfPrefix(text, text.size()); }

TestHarness::Options InFolder(std::uint64_t seed, const fs::path& dir) {
    TestHarness::Options o = MainGameOptions(seed);
    o.dataDir = dir;
    o.keepDataDir = true;
    return o;
}

struct TempDir {
    fs::path path;
    explicit TempDir(const std::string& name) {
        path = fs::temp_directory_path() /
               (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    void Clear() const {
        for (const auto& e : fs::directory_iterator(path)) fs::remove_all(e.path());
    }
};

// Two generations of a real save: the game plays, quits, starts again, plays on and quits.
struct RealSave {
    std::string main, backup;
};

RealSave PlayTwoRuns() {
    TempDir data("idlebarrage-save-source");
    LogCapture quiet;
    for (int run = 0; run < 2; ++run) {
        TestHarness h(InFolder(11 + run, data.path));
        h.RunFrame();
        Gun::instance->power = 1'000'000;
        h.RunSeconds(40.0);
        h.Quit();
    }
    return {ReadText(data.path / PlayerPrefs::FileName), ReadText(data.path / "prefs.txt.bak")};
}

}  // namespace

// Cut either file of a real save at every byte and start the game: every entry a whole copy
// still holds is played and saved again (the entries of the cut file that survived whole are
// the newer ones and win), and the cut file is kept aside.
TEST(SavePlay, ASaveCutAtAnyByteLosesNothingAWholeCopyStillHolds) {
    const RealSave save = PlayTwoRuns();
    ASSERT_FALSE(save.main.empty());
    ASSERT_NE(save.main, save.backup) << "the backup is the previous generation";
    const Entries mainEntries = Parse(save.main), backupEntries = Parse(save.backup);
    const std::string coinKey(PlayerPrefKey::KEY_COIN);
    ASSERT_NE(mainEntries.at(coinKey), backupEntries.at(coinKey));

    struct Sweep {
        const char* cut;  // the file that is cut short
        const std::string* text;
        const std::string* whole;
    };
    const Sweep sweeps[] = {{"main", &save.main, &save.backup}, {"backup", &save.backup, &save.main}};
    TempDir data("idlebarrage-save-sweep");
    const fs::path mainFile = data.path / PlayerPrefs::FileName, backupFile = data.path / "prefs.txt.bak";
    int positions = 0, lost = 0;
    for (const Sweep& sweep : sweeps) {
        const bool mainIsCut = std::string(sweep.cut) == "main";
        for (std::size_t length = 0; length < sweep.text->size(); ++length) {
            data.Clear();
            const std::string cut = sweep.text->substr(0, length);
            WriteText(mainIsCut ? mainFile : backupFile, cut);
            WriteText(mainIsCut ? backupFile : mainFile, *sweep.whole);

            // What must survive: the whole copy, overridden by the newer whole entries of the
            // cut main file (a cut backup is simply older than the whole main file).
            Entries expected = Parse(*sweep.whole);
            if (mainIsCut) {
                for (const auto& [key, value] : WholeEntriesOfPrefix(*sweep.text, length)) expected[key] = value;
            }
            {
                LogCapture quiet;
                TestHarness h(InFolder(3, data.path));
                h.RunFrame();  // loads, and the first periodic save writes the table
                const Entries written = Parse(ReadText(mainFile));
                for (const auto& [key, value] : expected) {
                    const auto it = written.find(key);
                    // The best level follows the level loaded, which can come from the newer file.
                    const bool bestLevel = key.ends_with("_BEST_LEVEL") && it != written.end() &&
                                           std::stoll(it->second) >= std::stoll(value);
                    if (!bestLevel && (it == written.end() || it->second != value)) {
                        ++lost;
                        ADD_FAILURE() << sweep.cut << " cut at " << length << ": " << key << " = "
                                      << (it == written.end() ? "(missing)" : it->second) << ", not " << value;
                    }
                }
                const std::string& coins = expected[coinKey];
                EXPECT_EQ(std::to_string(GameController::instance->coin), coins.substr(0, coins.find(' ')))
                    << sweep.cut << " cut at " << length;
            }
            bool keptAside = false;
            for (const auto& e : fs::directory_iterator(data.path)) {
                if (e.path().filename().string().find(".damaged-") != std::string::npos) {
                    keptAside = keptAside || ReadText(e.path()) == cut;
                }
            }
            // A cut main file is always kept aside; a backup cut at an entry boundary (or at
            // nothing) looks whole, is older than the main file and is not needed.
            std::string trimmed = cut;
            while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
            // (" ; " in a file written by the game only ever stands between two entries.)
            const bool cutAtBoundary = trimmed.empty() || sweep.text->compare(trimmed.size(), 3, " ; ") == 0;
            if (mainIsCut || !cutAtBoundary) {
                EXPECT_TRUE(keptAside) << sweep.cut << " cut at " << length;
            }
            ++positions;
        }
    }
    EXPECT_EQ(lost, 0);
    RecordProperty("positions", positions);
    std::printf("truncation sweep: %d positions, %d entries lost\n", positions, lost);
}

// The periodic save runs at once and then every 60 s of play, not more and not less often.
TEST(SavePlay, ThePeriodicSaveRunsEverySixtySeconds) {
    TempDir data("idlebarrage-save-interval");
    LogCapture quiet;
    TestHarness h(InFolder(5, data.path));
    const fs::path file = data.path / PlayerPrefs::FileName;
    std::vector<std::int64_t> savedAt;  // frames after which the file changed
    std::string last;
    for (std::int64_t frame = 1; frame <= 60 * 130; ++frame) {
        h.RunFrame();
        // Something new to save in every frame.
        GameController::instance->AddCoin(1, glm::vec3(0.0f));
        const std::string text = ReadText(file);
        if (text != last) savedAt.push_back(frame);
        last = text;
    }
    EXPECT_EQ(savedAt, (std::vector<std::int64_t>{1, 1 + 60 * 60, 1 + 120 * 60}));
}

// The sound switch is saved and the next start plays with it.
TEST(SavePlay, TheSoundSwitchIsKeptAcrossStarts) {
    TempDir data("idlebarrage-save-sound");
    LogCapture quiet;
    for (bool expected : {true, false, true}) {
        TestHarness h(InFolder(8, data.path));
        h.RunFrame();
        ASSERT_NE(SoundController::instance, nullptr);
        EXPECT_EQ(SoundController::instance->isSoundEnable, expected);
        GameController::instance->OnToggleSound();
        EXPECT_NE(SoundController::instance->isSoundEnable, expected);
        h.Quit();
    }
}

// The ten minutes between timed backups are minutes of play, counted across sessions: six
// sessions of nine minutes make five backups (the first run's three minutes none).
TEST(SavePlay, TimedBackupsCountThePlayTimeOfEverySession) {
    TempDir data("idlebarrage-save-backups");
    LogCapture quiet;
    auto backups = [&] {
        int n = 0;
        for (int slot = 1; slot <= 5; ++slot) n += fs::exists(data.path / ("prefs.txt.auto-" + std::to_string(slot)));
        return n;
    };
    {
        TestHarness h(InFolder(8, data.path));
        h.RunSeconds(180.0);
        h.Quit();
    }
    EXPECT_EQ(backups(), 0);
    for (int session = 0; session < 6; ++session) {
        TestHarness h(InFolder(8, data.path));
        h.RunSeconds(540.0);
        h.Quit();
    }
    EXPECT_EQ(backups(), 5) << "3 + 6 x 9 = 57 minutes of play";
}
