// Building a level: sizing, placement order and values, static blocks, diamonds, the bonus
// pattern, and maps that cannot be read.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "GridTestWorld.h"
#include "core/Utilities.h"
#include "grid/BlockLabelFit.h"
#include "grid/NormalEnemy.h"
#include "support/LogCapture.h"
#include "platform/frame/Random.h"

namespace {

// Both fragments have to occur in one captured line of the given level, in either order; a match
// spread over two lines does not count.
bool HasLineContaining(const LogCapture& log, LogLevel level, const std::string& a, const std::string& b) {
    for (const auto& l : log.lines())
        if (l.level == level && l.text.find(a) != std::string::npos && l.text.find(b) != std::string::npos) return true;
    return false;
}

// The map file lists its rows from the top down, while grid rows are numbered from the bottom, so
// list index 0 lies in row 6 and the last five indices form row 0. The index arithmetic in this
// test rests on that order.
TEST(GridBuild, SevenByFiveMapGeometryAndPlacement) {
    FixtureAssets fixture;
    GridTestWorld t(true, 2);  // small pools: placing 29 blocks grows them
    t.controller->currentLevel = 3;
    DynamicGrid& g = *t.grid;
    // The starting height of 4 differs from the ground line on purpose: the checks below show that
    // the build replaces y and keeps x.
    g.transform().SetPosition(glm::vec3(17.5f, 4.0f, 0.0f));
    g.InitNextMap();

    EXPECT_EQ(g.rows, 7);
    EXPECT_EQ(g.cols, 5);
    // The cells divide a fixed width: 8.0 / 5 columns = 1.6. The height follows from the square
    // cells: 7 × 1.6 = 11.2.
    EXPECT_FLOAT_EQ(g.cellSize.x, 1.6f);
    EXPECT_FLOAT_EQ(g.cellSize.y, 1.6f);
    EXPECT_FLOAT_EQ(g.gridSize.x, 8.0f);
    EXPECT_FLOAT_EQ(g.gridSize.y, 11.2f);
    // This is the centre of column 0 relative to the node: −8.0 / 2 + 1.6 / 2 = −3.2. The y offset
    // stays 0 because rows grow upward from the node.
    EXPECT_NEAR(g.gridOffset.x, -3.2f, 1e-5f);
    EXPECT_FLOAT_EQ(g.gridOffset.y, 0.0f);
    EXPECT_FLOAT_EQ(g.transform().position().y, -2.15f) << "a map grid stands on the ground line";
    EXPECT_FLOAT_EQ(g.transform().position().x, 17.5f);
    EXPECT_NEAR(g.cellScale.x, 0.8f, 1e-6f);  // no reference sprite: a 2-unit block

    // 29 blocks, one of them static; the list and the children in placement order.
    ASSERT_EQ(g.enemies.size(), 29u);
    // Static blocks have their own counter, so the two counts add up to the list size: 1 + 28 =
    // 29.
    EXPECT_EQ(g.numOfStaticEnemy, 1);
    EXPECT_EQ(g.numOfEnemy, 28);
    const auto blocks = t.Blocks();
    ASSERT_EQ(blocks.size(), 29u);
    for (std::size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(blocks[i], g.enemies[i]);
    EXPECT_EQ(blocks.front()->gameObject().name(), "cellmold_6_2");  // the file's first block, top row
    EXPECT_EQ(blocks.back()->gameObject().name(), "cellmold_0_4");

    // The bottom row: column centres at x − 3.2, −1.6, 0, 1.6, 3.2, on the ground line.
    const float expectX[] = {-3.2f, -1.6f, 0.0f, 1.6f, 3.2f};
    // 29 blocks less the 5 of the bottom row puts column 0 of that row at index 24 and column 4 at
    // index 28.
    for (int c = 0; c < 5; ++c) {
        const glm::vec3 p = blocks[24 + c]->transform().position();
        EXPECT_NEAR(p.x, 17.5f + expectX[c], 1e-4f) << c;
        EXPECT_NEAR(p.y, -2.15f + 0.8f, 1e-4f) << c;
        EXPECT_FLOAT_EQ(p.z, -7.0f);
        EXPECT_NEAR(blocks[24 + c]->transform().localScale().x, 0.8f, 1e-6f);
        EXPECT_EQ(blocks[24 + c]->gameObject().parent(), t.gridObject);
    }
    // Top row centre: row 6.
    EXPECT_NEAR(blocks[0]->transform().position().y, -2.15f + 1.6f * 6 + 0.8f, 1e-4f);

    // Band codes: 3 is band 3 (101–200); −2 a top block of band 2; 20 static, frozen, no number.
    for (int c = 0; c < 5; ++c) {
        NormalEnemy* e = blocks[24 + c];
        EXPECT_GE(e->healthPoint, 101);
        EXPECT_LE(e->healthPoint, 200);
        EXPECT_EQ(e->initHealthPoint, e->healthPoint);
        EXPECT_EQ(t.BandShown(*e), 3);
        EXPECT_FALSE(e->isTop);
        EXPECT_EQ(e->textValue->text(), Utilities::getStringFromNumber(e->healthPoint, false));
    }
    // Row 1 is full as well, so it takes indices 19 to 23, just before the bottom row.
    NormalEnemy* capLeft = blocks[19];  // row 1, column 0: code −2
    EXPECT_EQ(capLeft->gameObject().name(), "cellmold_1_0");
    EXPECT_TRUE(capLeft->isTop);
    EXPECT_EQ(capLeft->gameObject().parent(), t.gridObject);
    EXPECT_GE(capLeft->healthPoint, 31);
    EXPECT_LE(capLeft->healthPoint, 100);
    // The sprite lists count from 0, so band 2 is entry 1.
    EXPECT_EQ(capLeft->_renderer->sprite(), t.topSprites[1]);
    NormalEnemy* stat = blocks[11];  // row 3, column 2: code 20
    EXPECT_EQ(stat->gameObject().name(), "cellmold_3_2");
    EXPECT_TRUE(stat->isStatic);
    EXPECT_FALSE(t.LabelShown(*stat));
    EXPECT_EQ(stat->_renderer->sprite(), g.cellSpriteStatic);

    // Diamonds: the first candidate is the bottom-right block; one or two carriers.
    EXPECT_TRUE(blocks.back()->isDiamond);
    // A diamond carrier hides its number, as a static block does.
    EXPECT_FALSE(t.LabelShown(*blocks.back()));
    int carriers = 0;
    for (NormalEnemy* e : blocks) carriers += e->isDiamond ? 1 : 0;
    EXPECT_GE(carriers, 1);
    EXPECT_LE(carriers, 2);
    // A second carrier is optional, but it has to be the next candidate: index 27, the left
    // neighbour of the first.
    if (carriers == 2) {
        EXPECT_TRUE(blocks[blocks.size() - 2]->isDiamond);
    }
    ASSERT_NE(blocks.back()->transform().Find("diamond"), nullptr);
}

TEST(GridBuild, DiamondCandidatesComeFromTheBottomRightAndSkipStatics) {
    FixtureAssets fixture;
    GridTestWorld t;
    t.controller->currentLevel = 3;
    t.grid->InitNextMap();
    const std::vector<Enemy*> found = t.grid->FindLastEmelents();
    // The list ends at five although row 1 has more free blocks: four come from the bottom row and
    // only the rightmost from row 1.
    ASSERT_EQ(found.size(), 5u);
    const auto blocks = t.Blocks();
    // Bottom row from the right (x ≥ grid x − 3 excludes column 0 at −3.2), then row 1.
    EXPECT_EQ(found[0], blocks[28]);
    EXPECT_EQ(found[1], blocks[27]);
    EXPECT_EQ(found[2], blocks[26]);
    EXPECT_EQ(found[3], blocks[25]);
    EXPECT_EQ(found[4], blocks[23]);
    for (Enemy* e : found) EXPECT_FALSE(e->isStatic);
}

// The number of diamonds can vary between builds, so twelve seeds are tried, each in a fresh
// world. A single candidate has to cap the count at one for every seed.
TEST(GridBuild, OneCandidateGivesExactlyOneDiamond) {
    FixtureAssets fixture;
    for (int seed = 0; seed < 12; ++seed) {
        GridTestWorld t;
        Random::Seed(static_cast<std::uint64_t>(seed));
        t.controller->currentLevel = 7;  // static, block, static: one candidate
        t.grid->InitNextMap();
        // Stopping here on a wrong size keeps the access to index 1 below within the list.
        ASSERT_EQ(t.grid->enemies.size(), 3u);
        int carriers = 0;
        for (Enemy* e : t.grid->enemies) carriers += e->isDiamond ? 1 : 0;
        EXPECT_EQ(carriers, 1) << seed;
        EXPECT_TRUE(t.grid->enemies[1]->isDiamond);
    }
}

// A missing or malformed map is an error line naming the file, and the level plays the built-in
// map of its kind instead (a boss level the larger one), so it can still be won.
TEST(GridBuild, AMapThatCannotBeReadIsAnErrorAndTheLevelPlaysTheBuiltInMap) {
    FixtureAssets fixture;
    struct Case {
        int level;
        const char* file;
    };
    // For level 10 only the start of the boss file name is compared, so the test does not depend
    // on which boss map is picked.
    for (const Case c : {Case{1, "MapData/Default/normal_01.json"}, Case{2, "MapData/Default/normal_02.json"},
                         Case{6, "MapData/Default/normal_06.json"}, Case{10, "MapData/Boss/boss_"}}) {
        SCOPED_TRACE(c.file);
        GridTestWorld t;
        t.controller->currentLevel = c.level;
        // The capture has to exist before the build, or the error line would be missed.
        LogCapture log;
        t.grid->InitNextMap();
        EXPECT_TRUE(HasLineContaining(log, LogLevel::Error, c.file, "built-in map")) << c.level;
        // Every fifth level is a boss level: 10 selects the larger map, while 1, 2 and 6 select
        // the normal one.
        const MapRows& fallback = MapData::Fallback(c.level % 5 == 0);
        // Code 0 is an empty cell, so only the other codes add to the expected number of blocks.
        std::size_t blocks = 0;
        for (const auto& row : fallback)
            for (int32_t code : row) blocks += code != 0 ? 1 : 0;
        EXPECT_EQ(t.grid->enemies.size(), blocks);
        EXPECT_EQ(t.grid->rows, static_cast<int32_t>(fallback.size()));
        EXPECT_EQ(t.grid->numOfStaticEnemy, 0);
        EXPECT_EQ(t.grid->numOfEnemy, static_cast<int32_t>(blocks));
        // The lower bound grows with the level: 5 × 6 × 7 = 210 for level 6 and 5 × 10 × 11 = 550
        // for level 10. Levels below 5 only need a value of at least 1.
        const int64_t low = 5LL * c.level * (c.level + 1);
        for (Enemy* e : t.grid->enemies) EXPECT_GE(e->initHealthPoint, std::max<int64_t>(1, c.level < 5 ? 1 : low));
    }
}

// No fixture is set up here, so the map comes from the regular assets directory.
TEST(GridBuild, BossMapValuesComeFromTheLevelTable) {
    GridTestWorld t(true, 8);
    t.controller->currentLevel = 5;  // the level after 4
    LogCapture log;
    t.grid->InitNextMap();
    bool bossLine = false;
    // Searching backwards from position 0 can only match at the start of the line, which makes
    // this a prefix test.
    for (const auto& l : log.lines()) bossLine |= l.text.rfind("Boss: MapData/Boss/boss_", 0) == 0;
    EXPECT_TRUE(bossLine);
    ASSERT_FALSE(t.grid->enemies.empty());
    for (Enemy* e : t.grid->enemies) {
        EXPECT_GE(e->healthPoint, 150);  // level 5: [150, 294)
        EXPECT_LT(e->healthPoint, 294);
    }
    EXPECT_EQ(static_cast<std::size_t>(t.grid->numOfEnemy + t.grid->numOfStaticEnemy), t.grid->enemies.size());
}

// One size for every number of a grid, small enough for the widest any block shows on its way
// down (a level-120 map starts near 100K: "999.99K" later), and a short first level keeps the
// full size.
TEST(GridBuild, EveryNumberOfAGridHasTheSameSize) {
    for (int level : {1, 120}) {
        GridTestWorld t(true, 8);
        t.controller->currentLevel = level;
        t.grid->InitNextMap();
        ASSERT_FALSE(t.grid->enemies.empty());
        std::set<std::pair<float, float>> sizes;
        const NormalEnemy* any = nullptr;
        for (Enemy* e : t.grid->enemies) {
            auto* n = dynamic_cast<NormalEnemy*>(e);
            if (!n || e->isStatic) continue;
            any = n;
            sizes.insert({n->textValue->characterSize(), n->textValue->transform().localScale().x});
        }
        ASSERT_NE(any, nullptr);
        ASSERT_EQ(sizes.size(), 1u) << "level " << level;
        const BlockLabelFit::Fit want = BlockLabelFit::For(level == 1 ? "9" : "999.99K", any->labelCharacterSize,
                                                           any->labelMaxWidth);
        EXPECT_FLOAT_EQ(sizes.begin()->first, want.characterSize) << "level " << level;
        EXPECT_FLOAT_EQ(sizes.begin()->second, want.widthScale) << "level " << level;
    }
}

TEST(GridBuild, BonusPatternIsAHouseOfStaticBlocks) {
    GridTestWorld t(true, 2);
    t.controller->currentLevel = 5;
    t.controller->isBonus = true;
    // Arbitrary non-zero counts are set first, so that a build that reset them or added to them
    // would be noticed.
    t.grid->numOfEnemy = 3;
    t.grid->numOfStaticEnemy = 1;
    t.grid->InitGridInfoBonus();
    t.grid->InitCells();
    DynamicGrid& g = *t.grid;
    EXPECT_FLOAT_EQ(g.transform().position().y, 0.83f);
    EXPECT_EQ(g.rows, 4);
    EXPECT_EQ(g.cols, 5);
    // Cells are 2 units wide and high here: 5 × 2 = 10 and 4 × 2 = 8. The offsets are −10 / 2 + 1
    // = −4 and −8 / 2 + 1 = −3.
    EXPECT_EQ(g.gridSize, glm::vec2(10.0f, 8.0f));
    EXPECT_EQ(g.gridOffset, glm::vec2(-4.0f, -3.0f));
    EXPECT_EQ(g.numOfEnemy, 3) << "bonus blocks are not counted";
    EXPECT_EQ(g.numOfStaticEnemy, 1);
    // T = top, N = normal, printed top row first.
    const char* pattern[] = {"..T..", ".TNT.", "TNNNT", "NNNNN"};
    std::set<std::string> expected;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            if (pattern[r][c] != '.') expected.insert("cellmold_" + std::to_string(3 - r) + "_" + std::to_string(c));
    ASSERT_EQ(g.enemies.size(), 14u);
    std::set<std::string> placed;
    for (Enemy* e : g.enemies) {
        const std::string& name = e->gameObject().name();
        placed.insert(name);
        // The prefix "cellmold_" has nine characters, so the row digit is at index 9 and the
        // column digit at 11. This works only while both are below 10.
        const int row = name[9] - '0', col = name[11] - '0';
        EXPECT_EQ(e->isTop, pattern[3 - row][col] == 'T') << name;
        EXPECT_EQ(e->enemyType, e->isTop ? EnemyType::Top : EnemyType::Normal) << "top blocks come from the top pool";
        EXPECT_TRUE(e->isStatic);
        EXPECT_FALSE(t.LabelShown(*e));
        EXPECT_EQ(e->_renderer->sprite(), e->isTop ? g.cellSpriteBonusTop : g.cellSpriteBonus);
        const glm::vec3 p = e->transform().position();
        EXPECT_NEAR(p.x, 17.5f - 4.0f + 2.0f * col, 1e-4f);
        // The last 1.0 is half a cell: row 0 is centred at 0.83 − 3 + 1 = −1.17 and row 3 at 4.83.
        EXPECT_NEAR(p.y, 0.83f - 3.0f + 2.0f * row + 1.0f, 1e-4f);
    }
    // With 14 blocks in the list, equal sets also rule out two blocks in one cell, since a
    // duplicate name would leave the placed set short.
    EXPECT_EQ(placed, expected);
    EXPECT_EQ(g.enemies.front()->gameObject().name(), "cellmold_3_2");
    for (Enemy* e : g.enemies) EXPECT_FALSE(e->isDiamond) << "no diamonds on a bonus level";
}

}  // namespace
