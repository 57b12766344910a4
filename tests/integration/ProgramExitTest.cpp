// The program as a player or a script starts it: one copy per data folder, and an exit status
// that tells when the game could not save.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <SDL_image.h>

#include <set>

#include "platform/store/DataDirLock.h"

namespace fs = std::filesystem;

namespace {

struct GameRun {
    int status = -1;
    std::string output;  // stdout and stderr
};

GameRun RunGame(const fs::path& dataDir, const std::string& extra = "--seconds 1", const std::string& env = "") {
    const std::string command = env + " '" + IB_GAME_EXE + "' --headless --quiet --data-dir '" +
                                dataDir.string() + "' " + extra + " 2>&1";
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct Folder {
    fs::path path = fs::temp_directory_path() / ("idlebarrage-exit-" + std::to_string(::getpid()) + "-" +
                                                 std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    Folder() { fs::create_directories(path); }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

TEST(ProgramExit, ASecondCopyOnOneDataFolderSaysSoAndExitsTwo) {
    Folder data;
    {
        const DataDirLock running(data.path);  // the copy already playing
        ASSERT_TRUE(running.held());
        const GameRun second = RunGame(data.path);
        EXPECT_EQ(second.status, 2);
        EXPECT_NE(second.output.find("idlebarrage: another copy of the game (process " + std::to_string(::getpid()) +
                                     ") is using the data folder " + data.path.string()),
                  std::string::npos)
            << second.output;
        EXPECT_FALSE(fs::exists(data.path / "prefs.txt")) << "it touched nothing";
    }
    const GameRun alone = RunGame(data.path);
    EXPECT_EQ(alone.status, 0) << alone.output;
    EXPECT_TRUE(fs::exists(data.path / "prefs.txt"));
    EXPECT_TRUE(DataDirLock(data.path).held()) << "the lock goes with the program";
}

TEST(ProgramExit, AFailedSaveMakesTheExitStatusThree) {
    Folder data;
    fs::create_directory(data.path / "prefs.txt");  // a save that cannot be read is never written over
    const GameRun run = RunGame(data.path);
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(run.output.find("writes of the save failed; the error lines above say why."), std::string::npos) << run.output;
    EXPECT_TRUE(fs::is_directory(data.path / "prefs.txt"));
}

// Files that are no files get a clear error at once: a device that never ends, a FIFO with no
// writer, a folder. A script that is none exits 2, an import 4, and neither touches the save.
TEST(ProgramExit, AScriptOrAnImportThatIsNoFileIsRefusedAtOnce) {
    Folder data;
    ASSERT_EQ(::mkfifo((data.path / "fifo").c_str(), 0600), 0);
    for (const std::string& file : {std::string("/dev/zero"), (data.path / "fifo").string()}) {
        const GameRun play = RunGame(data.path, "--play '" + file + "'");
        EXPECT_EQ(play.status, 2) << play.output;
        EXPECT_NE(play.output.find("idlebarrage: " + file + ": cannot read the script (not a regular file)"),
                  std::string::npos)
            << play.output;
        const GameRun import = RunGame(data.path, "--import-save '" + file + "'");
        EXPECT_EQ(import.status, 4) << import.output;
        EXPECT_NE(import.output.find("idlebarrage: cannot read " + file +
                                     " (not a regular file); the current save is kept."),
                  std::string::npos)
            << import.output;
    }
    EXPECT_FALSE(fs::exists(data.path / "prefs.txt"));
}

// A lock that cannot be taken keeps the game out as surely as one another copy holds: a link
// planted as the lock file (here to the lock of a folder a game is playing in) exits 2 with the
// reason, and nothing is saved.
TEST(ProgramExit, ALockThatCannotBeTakenExitsTwoWithTheReason) {
    Folder data, playing;
    const DataDirLock running(playing.path);
    ASSERT_TRUE(running.held());
    fs::create_symlink(playing.path / "data.lock", data.path / "data.lock");
    const GameRun run = RunGame(data.path);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("idlebarrage: cannot open the lock file " + (data.path / "data.lock").string() +
                              ": it is a link."),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(data.path / "prefs.txt"));
}

// A crash in the middle of a write leaves its temporary file; the next game to hold the
// folder's lock removes it, and nothing else.
TEST(ProgramExit, StaleTemporaryFilesGoAtTheNextStart) {
    Folder data;
    std::ofstream(data.path / "prefs.txt.tmp-12345-3") << "stale";
    std::ofstream(data.path / "prefs.txt.tmp-notes") << "mine";
    ASSERT_EQ(RunGame(data.path).status, 0);
    EXPECT_FALSE(fs::exists(data.path / "prefs.txt.tmp-12345-3"));
    EXPECT_TRUE(fs::exists(data.path / "prefs.txt.tmp-notes"));
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The save commands work on the folder's store without a window: a played save exported
// from one folder imports into another; a refused import exits 4 and leaves the save as it was.
TEST(ProgramExit, ASaveExportsAndImportsFromTheCommandLine) {
    Folder played, other;
    ASSERT_EQ(RunGame(played.path, "--seconds 1300").status, 0);
    // Ten minutes of play write a timed backup, twenty minutes two.
    EXPECT_TRUE(fs::exists(played.path / "prefs.txt.auto-1"));
    EXPECT_TRUE(fs::exists(played.path / "prefs.txt.auto-2"));
    EXPECT_FALSE(fs::exists(played.path / "prefs.txt.auto-3"));

    const fs::path line = played.path / "save.txt";
    const GameRun exported = RunGame(played.path, "--export-save '" + line.string() + "'");
    ASSERT_EQ(exported.status, 0) << exported.output;
    ASSERT_EQ(RunGame(other.path).status, 0);
    const GameRun imported = RunGame(other.path, "--import-save '" + line.string() + "'");
    EXPECT_EQ(imported.status, 0) << imported.output;
    EXPECT_EQ(ReadFile(other.path / "prefs.txt"), ReadFile(played.path / "prefs.txt"));

    std::string text = ReadFile(line);
    text.replace(text.find(" 1 "), 3, " 9 ");
    std::ofstream(played.path / "newer.txt") << text;
    const std::string before = ReadFile(other.path / "prefs.txt");
    const GameRun refused = RunGame(other.path, "--import-save '" + (played.path / "newer.txt").string() + "'");
    EXPECT_EQ(refused.status, 4);
    EXPECT_NE(refused.output.find("newer version of the game"), std::string::npos) << refused.output;
    EXPECT_EQ(ReadFile(other.path / "prefs.txt"), before);

    const GameRun restored = RunGame(other.path, "--restore-backup 1");
    EXPECT_EQ(restored.status, 0) << restored.output;
    EXPECT_NE(ReadFile(other.path / "prefs.txt"), before) << "the save before the import is back";
}

// A first start takes the system's language and keeps it; after that the kept choice wins, and
// --lang wins over both for one run.
TEST(ProgramExit, AFirstStartKeepsTheSystemsLanguage) {
    struct Case {
        const char* lang;
        const char* stored;
    };
    for (const Case& c : {Case{"en_US.UTF-8", "en"}, Case{"zh_CN.UTF-8", "zh"}, Case{"de_DE.UTF-8", "en"},
                          Case{"C.UTF-8", "zh"}}) {
        Folder data;
        const std::string env = std::string("env LANG=") + c.lang + " LANGUAGE= LC_ALL= LC_MESSAGES=";
        ASSERT_EQ(RunGame(data.path, "--frames 1", env).status, 0) << c.lang;
        const std::string key = std::string("KEY_SETTING_LANGUAGE : ") + c.stored + " : System.String";
        EXPECT_NE(ReadFile(data.path / "prefs.txt").find(key), std::string::npos) << c.lang;
        if (std::string(c.stored) != "zh") continue;
        // The kept choice wins over another system language later; --lang changes nothing kept.
        ASSERT_EQ(RunGame(data.path, "--frames 1 --lang en", "env LANG=en_US.UTF-8 LANGUAGE=").status, 0);
        EXPECT_NE(ReadFile(data.path / "prefs.txt").find(key), std::string::npos) << c.lang;
    }
}

// A script that ends in quit still leaves a screenshot of its last frame: the game, not a black
// picture.
TEST(ProgramExit, AScreenshotAfterAScriptThatQuitsShowsItsLastFrame) {
    Folder data;
    const fs::path script = data.path / "quit.txt", shot = data.path / "shot.png";
    std::ofstream(script) << "1 quit\n";
    const GameRun run = RunGame(data.path, "--seed 0 --window 640x360 --play '" + script.string() + "' --screenshot '" +
                                               shot.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 640);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture->h; y += 4)
        for (int x = 0; x < picture->w; x += 4)
            colours.insert(static_cast<const std::uint32_t*>(picture->pixels)[y * picture->pitch / 4 + x]);
    SDL_FreeSurface(picture);
    EXPECT_GT(colours.size(), 50u) << "the game's picture, not one colour";

}

}  // namespace
