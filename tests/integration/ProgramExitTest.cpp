// The program as a player or a script starts it: one copy per data folder, and an exit status
// that tells when the game could not save.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/DataDirLock.h"

namespace fs = std::filesystem;

namespace {

struct GameRun {
    int status = -1;
    std::string output;  // stdout and stderr
};

GameRun RunGame(const fs::path& dataDir, const std::string& extra = "--seconds 1") {
    const std::string command = std::string("'") + IB_GAME_EXE + "' --headless --quiet --data-dir '" +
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
    EXPECT_NE(run.output.find("saves failed; the error lines above say why."), std::string::npos) << run.output;
    EXPECT_TRUE(fs::is_directory(data.path / "prefs.txt"));
}

}  // namespace
