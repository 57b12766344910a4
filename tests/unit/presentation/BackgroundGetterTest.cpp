#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/store/AppPaths.h"
#include "platform/render/Resources.h"
#include "platform/render/Sprite.h"
#include "presentation/BackgroundGetter.h"

namespace fs = std::filesystem;

namespace {

// An assets folder holding one landscape without its river picture.
struct AssetsWithoutTheDesertRiver {
    fs::path previous = AppPaths::AssetsDir();
    fs::path dir = fs::temp_directory_path() /
                   ("idlebarrage-landscape-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    AssetsWithoutTheDesertRiver() {
        fs::remove_all(dir);
        const fs::path folder = "Textures/Background/SaMac";
        fs::create_directories(dir / folder);
        for (const char* name : {"color", "kimtuthap", "sand", "ground"})
            fs::copy_file(previous / folder / (std::string(name) + ".svg"),
                          dir / folder / (std::string(name) + ".svg"));
        AppPaths::SetAssetsDir(dir);
        // Sprites already loaded from the real folder could otherwise hide that a file is absent
        // from this one.
        Resources::ClearCache();
    }
    ~AssetsWithoutTheDesertRiver() {
        AppPaths::SetAssetsDir(previous);
        Resources::ClearCache();
        // With an error code remove_all reports a failure instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

}  // namespace

TEST(BackgroundGetter, AMissingPictureIsSkippedAndTheLaterOnesMoveUp) {
    const auto whole = BackgroundGetter::GetBackground(BackgroundType::City);
    ASSERT_EQ(whole.size(), 5u);
    for (const auto& sprite : whole) EXPECT_NE(sprite, nullptr);

    AssetsWithoutTheDesertRiver assets;
    const auto desert = BackgroundGetter::GetBackground(BackgroundType::Desert);
    ASSERT_EQ(desert.size(), 4u);
    EXPECT_EQ(desert[2], Resources::LoadSprite("Textures/Background/SaMac/sand"));
    EXPECT_EQ(desert[3], Resources::LoadSprite("Textures/Background/SaMac/ground")) << "the ground moved up to 3";
    EXPECT_TRUE(BackgroundGetter::GetBackground(BackgroundType::Plain).empty()) << "nothing loads: none";
    EXPECT_TRUE(BackgroundGetter::GetBackground(static_cast<BackgroundType>(3)).empty());
    EXPECT_TRUE(BackgroundGetter::GetBackground(static_cast<BackgroundType>(-1)).empty());
}
