// Outside files are read whole only when they can be: a regular file under its cap. Devices,
// FIFOs and folders are refused before a byte is read, so none of them fills the memory or hangs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/input/Script.h"
#include "platform/services/Settings.h"
#include "platform/store/TextFile.h"
#include "support/LogCapture.h"
#include "support/TestDataDir.h"

namespace fs = std::filesystem;

namespace {

TEST(TextFile, OnlyARegularFileUnderItsCapIsRead) {
    TestDataDir data("textfile");
    const fs::path file = data.dir / "a.txt";
    std::ofstream(file, std::ios::binary) << "hello";
    ASSERT_EQ(::mkfifo((data.dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink(file, data.dir / "link-to-file");
    fs::create_symlink("/dev/zero", data.dir / "link-to-zero");
    fs::create_directory(data.dir / "folder");

    struct Case {
        fs::path path;
        size_t cap;
        TextFile::Status status;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {file, 5, TextFile::Status::Read, "hello", ""},
        {data.dir / "link-to-file", 5, TextFile::Status::Read, "hello", ""},  // a link to a file is the file
        {file, 4, TextFile::Status::Refused, "", "larger than the 4 bytes it may have"},
        {data.dir / "missing", 5, TextFile::Status::Missing, "", ""},
        {file / "below-a-file", 5, TextFile::Status::Missing, "", ""},
        {"/dev/zero", 1 << 20, TextFile::Status::Refused, "", "not a regular file"},
        {data.dir / "link-to-zero", 1 << 20, TextFile::Status::Refused, "", "not a regular file"},
        {data.dir / "fifo", 1 << 20, TextFile::Status::Refused, "", "not a regular file"},  // no writer: no wait
        {data.dir / "folder", 1 << 20, TextFile::Status::Refused, "", "not a regular file"},
    };
    for (const Case& c : cases) {
        const TextFile::Result r = TextFile::Read(c.path, c.cap);
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.text, c.text) << c.path;
        EXPECT_EQ(r.error, c.error) << c.path;
    }
}

TEST(TextFile, AScriptThatIsNoFileIsAClearError) {
    TestDataDir data("textfile-script");
    ASSERT_EQ(::mkfifo((data.dir / "fifo").c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(Script::Load("/dev/zero", &error));
    EXPECT_EQ(error, "/dev/zero: cannot read the script (not a regular file)");
    EXPECT_FALSE(Script::Load(data.dir / "fifo", &error));
    EXPECT_EQ(error, (data.dir / "fifo").string() + ": cannot read the script (not a regular file)");
    EXPECT_FALSE(Script::Load(data.dir / "none.txt", &error));
    EXPECT_EQ(error, (data.dir / "none.txt").string() + ": cannot read the script (no such file)");
}

TEST(TextFile, ASettingsFileThatIsNoFileLeavesTheDefaults) {
    TestDataDir data("textfile-settings");
    const fs::path file = data.dir / "settings.json";
    fs::create_symlink("/dev/zero", file);
    Settings s;
    LogCapture log;
    s.ApplyFile(file);
    EXPECT_TRUE(log.Contains("Settings file " + file.string() + " cannot be read (not a regular file); it is ignored"));
    EXPECT_EQ(s.adFill, Settings().adFill);
    EXPECT_EQ(s.analyticsChannel, Settings().analyticsChannel);

    fs::remove(file);
    std::ofstream(file) << "{\"analyticsChannel\": \"" << std::string(Settings::kMaxFileBytes, 'x') << "\"}";
    s.ApplyFile(file);
    EXPECT_TRUE(log.Contains("Settings file " + file.string() + " cannot be read (larger than the " +
                             std::to_string(Settings::kMaxFileBytes) + " bytes it may have); it is ignored"));
    EXPECT_EQ(s.analyticsChannel, "Android");
}

}  // namespace
