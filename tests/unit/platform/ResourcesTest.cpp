// Text and sprite resources by path under assets/.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/store/AppPaths.h"
#include "support/LogCapture.h"
#include "platform/render/Resources.h"

namespace fs = std::filesystem;

namespace {

class ResourcesFixture : public ::testing::Test {
protected:
    ResourcesFixture() {
        // The test's name is part of the directory, so tests of this fixture running side by side
        // do not delete each other's files.
        dir_ = fs::temp_directory_path() /
               ("ib-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "MapData/Default");
        fs::create_directories(dir_ / "Textures/EnemyColor");
        Write("MapData/Default/normal_1.json", "{\"map\": [[1, 2]]}");
        // A PNG header is all the size lookup needs.
        const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                     'I',  'H', 'D', 'R', 0,    0,    0,    100,  0, 0, 0, 50};
        // The length is passed explicitly because the header contains zero bytes, at which a plain
        // C string would end.
        Write("Textures/EnemyColor/3.png", std::string(reinterpret_cast<const char*>(png), sizeof png));
        Write("Textures/EnemyColor/4.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"32\"><rect width=\"64\" "
              "height=\"32\" fill=\"#f00\"/></svg>");
        Write("Textures/EnemyColor/broken.png", "not a picture");
        // Must be read before the switch below, or the destructor could not restore it.
        previous_ = AppPaths::AssetsDir();
        AppPaths::SetAssetsDir(dir_);
        // Paths are relative to the assets directory, so an entry cached from another directory
        // could otherwise answer for these files.
        Resources::ClearCache();
    }
    ~ResourcesFixture() override {
        // Restores the directory and drops the cache, so that later tests do not get sprites whose
        // files are deleted here.
        AppPaths::SetAssetsDir(previous_);
        Resources::ClearCache();
        fs::remove_all(dir_);
    }
    // Binary mode keeps the line-end bytes in the PNG signature unchanged on Windows. The
    // temporary stream closes at the end of the statement, so the file is complete before anything
    // loads it. The parent directory must already exist.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel, std::ios::binary) << text; }
    fs::path dir_;
    fs::path previous_;
};

TEST_F(ResourcesFixture, TextByPathWithoutItsExtension) {
    auto text = Resources::LoadText("MapData/Default/normal_1");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "{\"map\": [[1, 2]]}");
}

TEST_F(ResourcesFixture, MissingResourcesGiveNothingAndOneErrorLine) {
    // Has to exist before the loads, so that their messages are captured.
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("MapData/Default/normal_99"));
    EXPECT_EQ(Resources::LoadSprite("Textures/EnemyColor/77"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("Textures/EnemyColor/broken"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    // The total equals the error count, so the three failed loads log nothing at other levels
    // either.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(ResourcesFixture, SpritesKnowTheirFileAndSizeAndAreShared) {
    auto png = Resources::LoadSprite("Textures/EnemyColor/3");
    ASSERT_TRUE(png);
    // The header stores width and height as big-endian 32-bit numbers: 0, 0, 0, 100 and 0, 0, 0,
    // 50.
    EXPECT_EQ(png->size, glm::ivec2(100, 50));
    EXPECT_EQ(png->path, "Textures/EnemyColor/3");
    EXPECT_EQ(png->file.extension(), ".png");
    // At 100 pixels per world unit, 100 x 50 pixels become 1.0 x 0.5.
    EXPECT_EQ(png->worldSize(), glm::vec2(1.0f, 0.5f));
    // Compares pointers, so the second load must return the same object and not an equal copy.
    EXPECT_EQ(Resources::LoadSprite("Textures/EnemyColor/3"), png);

    auto svg = Resources::LoadSprite("Textures/EnemyColor/4");
    ASSERT_TRUE(svg);
    // An SVG has no pixel header; the size matches the width and height attributes of its root
    // element.
    EXPECT_EQ(svg->size, glm::ivec2(64, 32));
}

// Runs without the fixture, so no temporary assets directory is set for it.
TEST(AppPathsTest, AssetsFallBackToTheSourceTree) { EXPECT_TRUE(fs::is_directory(AppPaths::FindAssetsDir())); }

}  // namespace
