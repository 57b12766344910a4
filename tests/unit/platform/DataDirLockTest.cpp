// One game per data folder: the folder lock, in one process and across processes, and the
// harness that takes it as the game does.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/DataDirLock.h"
#include "support/LogCapture.h"
#include "platform/object/SceneManager.h"
#include "support/TestHarness.h"

namespace fs = std::filesystem;

namespace {

// Takes the lock on a scratch folder from one process, from a forked child and through the
// harness, and checks who gets it and what the loser is told. Each test declares its Folder before
// the locks or harnesses, so they are destroyed first and the folder is removed last. Inner scopes
// end a holder's life, which is how the tests show that the lock comes free again.
struct Folder {
    // The process id keeps parallel test runs apart, and the object's address separates folders
    // alive at the same time in one process.
    fs::path path = fs::temp_directory_path() / ("lock-test-" + std::to_string(::getpid()) + "-" +
                                                 std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    Folder() { fs::create_directories(path); }
    ~Folder() {
        std::error_code ec;
        // The error_code form reports failure without throwing, which a destructor must not do.
        fs::remove_all(path, ec);
    }
};

TEST(DataDirLock, OneHolderAtATimeEvenInOneProcess) {
    Folder dir;
    {
        DataDirLock first(dir.path);
        ASSERT_TRUE(first.held()) << first.error();
        // A lock owned by the process as a whole, such as a POSIX fcntl record lock, would let
        // this second one through.
        DataDirLock second(dir.path);
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.inUse());
        EXPECT_EQ(second.error(), "another copy of the game (process " + std::to_string(::getpid()) +
                                      ") is using the data folder " + dir.path.string());
    }
    DataDirLock again(dir.path);
    EXPECT_TRUE(again.held()) << "released with its holder";
    EXPECT_TRUE(again.error().empty());
}

TEST(DataDirLock, AnotherProcessIsTurnedAwayAndGetsItOnceTheHolderIsGone) {
    Folder dir;
    auto childTakesIt = [&] {
        const pid_t child = ::fork();
        // _exit ends the child at once: it runs no further tests, and its copy of Folder does not
        // delete the directory the parent still uses.
        if (child == 0) ::_exit(DataDirLock(dir.path).held() ? 0 : 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child killed by a signal counts as not having got the lock.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    {
        DataDirLock holder(dir.path);
        ASSERT_TRUE(holder.held());
        EXPECT_FALSE(childTakesIt());
    }
    EXPECT_TRUE(childTakesIt());
}

TEST(DataDirLock, AFolderThatCannotHoldTheLockSaysWhy) {
    Folder dir;
    std::ofstream(dir.path / "file") << "not a folder";
    // The path names a regular file, so nothing can be opened beneath it. That has to read as a
    // failure, not as a folder in use.
    DataDirLock lock(dir.path / "file");
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.inUse());
    EXPECT_EQ(lock.error().rfind("cannot open the lock file ", 0), 0u) << lock.error();
}

// A lock that cannot be what it must be fails closed: a planted link (to a lock file another
// folder's game holds, or to anything) or a FIFO is never taken for the lock.
TEST(DataDirLock, APlantedLinkOrFifoIsNeverTheLock) {
    Folder dir, elsewhere;
    const DataDirLock other(elsewhere.path);
    ASSERT_TRUE(other.held());
    fs::create_symlink(elsewhere.path / std::string(DataDirLock::FileName), dir.path / std::string(DataDirLock::FileName));
    {
        DataDirLock lock(dir.path);
        EXPECT_FALSE(lock.held());
        EXPECT_FALSE(lock.inUse());
        EXPECT_EQ(lock.error(), "cannot open the lock file " + (dir.path / "data.lock").string() + ": it is a link");
    }
    fs::remove(dir.path / "data.lock");
    ASSERT_EQ(::mkfifo((dir.path / "data.lock").c_str(), 0600), 0);
    DataDirLock lock(dir.path);
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(lock.error(), "cannot use the lock file " + (dir.path / "data.lock").string() +
                                ": it is not a regular file");
}

TEST(DataDirLock, TwoHarnessesNeverPlayInOneFolder) {
    SceneManager::Register("LockTestScene", [] {});
    Folder dir;
    auto options = [&] {
        TestHarness::Options o;
        o.scene = "LockTestScene";
        o.dataDir = dir.path;
        // Folder does the removing, since later harnesses need the same directory.
        o.keepDataDir = true;
        return o;
    };
    {
        TestHarness first(options());
        ASSERT_TRUE(first.booted());
        // Starts after the first harness has booted, so the message found comes from the second.
        LogCapture log;
        TestHarness second(options());
        EXPECT_FALSE(second.booted());
        EXPECT_TRUE(log.Contains("The harness cannot play here: another copy of the game (process " +
                                 std::to_string(::getpid()) + ") is using the data folder " + dir.path.string()));
    }
    TestHarness later(options());
    EXPECT_TRUE(later.booted());
}

}  // namespace
