// Every resource the game loads by a fixed path must be shipped under assets/. A path names a
// file without its extension: sprites may be .svg or .png, texts are .json. Templates
// ("Prefabs/...") are built in code, so they are not files and are not listed here.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Kind { Sprite, Text, Folder };

struct Resource {
    std::string path;
    Kind kind;
    const char* usedFor;
};

std::vector<Resource> NamedResources() {
    std::vector<Resource> list = {
        {"Textures/Tanks/Tank2/Tank2", Kind::Sprite, "next-tank picture after the first run"},
        {"Textures/Tanks/Tank3/Tank3", Kind::Sprite, "next-tank picture after later runs"},
        {"Textures/Background", Kind::Folder, "folder of the landscape sprites"},
        {"Textures/Background/DongBang/color", Kind::Sprite, "plain: sky colour"},
        {"Textures/Background/DongBang/moutain", Kind::Sprite, "plain: far mountains"},
        {"Textures/Background/DongBang/river", Kind::Sprite, "plain: river"},
        {"Textures/Background/DongBang/field", Kind::Sprite, "plain: near field"},
        {"Textures/Background/DongBang/ground", Kind::Sprite, "plain: ground"},
        {"Textures/Background/SaMac/color", Kind::Sprite, "desert: sky colour"},
        {"Textures/Background/SaMac/kimtuthap", Kind::Sprite, "desert: far pyramids"},
        {"Textures/Background/SaMac/river", Kind::Sprite, "desert: river"},
        {"Textures/Background/SaMac/sand", Kind::Sprite, "desert: near sand"},
        {"Textures/Background/SaMac/ground", Kind::Sprite, "desert: ground"},
        {"Textures/Background/ThanhPho/color", Kind::Sprite, "city: sky colour"},
        {"Textures/Background/ThanhPho/city", Kind::Sprite, "city: far skyline"},
        {"Textures/Background/ThanhPho/river", Kind::Sprite, "city: river"},
        {"Textures/Background/ThanhPho/ice", Kind::Sprite, "city: near ice"},
        {"Textures/Background/ThanhPho/ground", Kind::Sprite, "city: ground"},
    };
    // Block sprites by colour band, "Textures/EnemyColor/{0}" and "Textures/TopEnemyColor/{0}a".
    for (int band = 1; band <= 16; ++band) {
        list.push_back({"Textures/EnemyColor/" + std::to_string(band), Kind::Sprite, "normal block sprite"});
        list.push_back({"Textures/TopEnemyColor/" + std::to_string(band) + "a", Kind::Sprite, "top block sprite"});
    }
    // Map texts by number, written with at least two digits.
    auto d2 = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    for (int n = 1; n <= 30; ++n) list.push_back({"MapData/Default/normal_" + d2(n), Kind::Text, "default map"});
    for (int n = 31; n <= 67; ++n) list.push_back({"MapData/Random/normal_" + d2(n), Kind::Text, "random map"});
    for (int n = 1; n <= 20; ++n) list.push_back({"MapData/Boss/boss_" + d2(n), Kind::Text, "boss map"});
    return list;
}

bool Exists(const Resource& r) {
    const fs::path base = fs::path(IB_SOURCE_ASSETS) / r.path;
    switch (r.kind) {
        case Kind::Folder: return fs::is_directory(base);
        case Kind::Text: return fs::is_regular_file(base.string() + ".json");
        case Kind::Sprite:
            return fs::is_regular_file(base.string() + ".svg") || fs::is_regular_file(base.string() + ".png");
    }
    return false;
}

TEST(ResourcePaths, EveryNamedResourceIsShipped) {
    std::string missing;
    for (const Resource& r : NamedResources())
        if (!Exists(r)) missing += "\n  " + r.path + " (" + r.usedFor + ")";
    EXPECT_TRUE(missing.empty()) << "missing under " << IB_SOURCE_ASSETS << ":" << missing;
}

}  // namespace
