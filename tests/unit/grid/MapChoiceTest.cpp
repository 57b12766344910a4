// Which map file a level reads: the default maps, the random bands without repeats, the boss
// maps, and when the random list is emptied.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GridTestWorld.h"
#include "support/LogCapture.h"

namespace {

// The number in "MapData/<folder>/<prefix>NN.json".
int NumberOf(const std::string& path, const std::string& prefix) {
    EXPECT_EQ(path.rfind(prefix, 0), 0u) << path;
    EXPECT_EQ(path.substr(path.size() - 5), ".json") << path;
    return std::stoi(path.substr(prefix.size(), path.size() - prefix.size() - 5));
}

TEST(MapChoice, DefaultMapsByLevelNumber) {
    GridTestWorld t;
    EXPECT_EQ(t.grid->ChooseMapPath(7), "MapData/Default/normal_07.json");
    EXPECT_EQ(t.grid->ChooseMapPath(1), "MapData/Default/normal_01.json");
    EXPECT_EQ(t.grid->ChooseMapPath(29), "MapData/Default/normal_29.json");
    EXPECT_TRUE(t.grid->listRandomMap.empty());
}

TEST(MapChoice, EasyBandPlaysEveryMapOnceBeforeARefill) {
    GridTestWorld t;
    DynamicGrid& g = *t.grid;
    LogCapture log;
    const int first = NumberOf(g.ChooseMapPath(31), "MapData/Random/normal_");
    EXPECT_TRUE(log.Contains("GetNewListEasy: 0"));
    EXPECT_TRUE(log.Contains("GetNewListEasy: 19"));
    EXPECT_EQ(g.listRandomMap.size(), 18u);
    std::set<int> played{first};
    int level = 32;
    for (int i = 0; i < 18; ++i, ++level) {
        if (level % 5 == 0) ++level;  // boss levels between them do not touch the list
        played.insert(NumberOf(g.ChooseMapPath(level), "MapData/Random/normal_"));
    }
    EXPECT_EQ(played.size(), 19u);
    EXPECT_EQ(*played.begin(), 31);
    EXPECT_EQ(*played.rbegin(), 49);
    EXPECT_TRUE(g.listRandomMap.empty());
    // The next one refills the band.
    const int again = NumberOf(g.ChooseMapPath(level), "MapData/Random/normal_");
    EXPECT_GE(again, 31);
    EXPECT_LE(again, 49);
    EXPECT_EQ(g.listRandomMap.size(), 18u);
}

TEST(MapChoice, BossLevelsAndWhenTheListIsEmptied) {
    GridTestWorld t;
    DynamicGrid& g = *t.grid;
    {
        LogCapture log;
        const std::string boss = g.ChooseMapPath(5);  // after level 4
        const int n = NumberOf(boss, "MapData/Boss/boss_");
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 20);
        EXPECT_TRUE(log.Contains("Boss: " + boss));
    }
    g.ChooseMapPath(298);  // easy band: 18 left
    ASSERT_EQ(g.listRandomMap.size(), 18u);
    g.ChooseMapPath(300);
    EXPECT_TRUE(g.listRandomMap.empty()) << "level 300 starts the next band afresh";
    const int medium = NumberOf(g.ChooseMapPath(301), "MapData/Random/normal_");
    EXPECT_GE(medium, 43);
    EXPECT_LE(medium, 56);
    EXPECT_EQ(g.listRandomMap.size(), 13u);

    // 700 keeps what is left of the medium list: those maps are played first, then the hard band.
    g.ChooseMapPath(700);
    EXPECT_EQ(g.listRandomMap.size(), 13u);
    std::set<int> fromMedium;
    for (int i = 0; i < 13; ++i)
        fromMedium.insert(NumberOf(g.ChooseMapPath(701 + i + i / 4), "MapData/Random/normal_"));
    EXPECT_EQ(fromMedium.size(), 13u);
    EXPECT_FALSE(fromMedium.count(medium));
    for (int n : fromMedium) EXPECT_TRUE(n >= 43 && n <= 56) << n;
    const int hard = NumberOf(g.ChooseMapPath(721), "MapData/Random/normal_");
    EXPECT_GE(hard, 50);
    EXPECT_LE(hard, 67);
    EXPECT_EQ(g.listRandomMap.size(), 17u);

    for (int level : {600, 800, 1000}) {
        g.ChooseMapPath(level - 1);
        ASSERT_FALSE(g.listRandomMap.empty());
        g.ChooseMapPath(level);
        EXPECT_TRUE(g.listRandomMap.empty()) << level;
    }
}

}  // namespace
