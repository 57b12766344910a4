// The grid in the real main scene, headless: blocks stack and fall under physics, hits carry the
// game from level to level (the boss map after level 4, the bonus pattern after the boss), and
// the grid's frames leave nothing behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "flow/GameController.h"
#include "grid/CanvasBossFight.h"
#include "grid/DynamicGrid.h"
#include "grid/Enemy.h"
#include "integration/MainGameOptions.h"
#include "platform/object/GameObject.h"
#include "support/LogCapture.h"
#include "platform/render/RendererModule.h"
#include "support/TestHarness.h"
#include "platform/ui/Text.h"
#include "scenes/MainGameScene.h"
#include "weapons/Tank.h"

namespace {

struct Game {
    TestHarness h;
    explicit Game(std::uint64_t seed = 7) : h(MainGameOptions(seed)) {}
    DynamicGrid& grid() { return *DynamicGrid::instance; }
    GameController& gc() { return *GameController::instance; }

    // Destroys every breakable block of the level with one big hit each; the last one ends it.
    void ClearLevel() {
        const std::vector<Enemy*> blocks = grid().enemies;
        for (Enemy* e : blocks)
            if (!e->isStatic && e->gameObject().activeInHierarchy()) e->CallFlash(1e15, 5, ProjectileType::Projectile);
    }
};

TEST(GridPlay, LevelOneStacksOnTheGround) {
    Game g;
    ASSERT_TRUE(g.h.booted());
    g.h.RunFrames(1);
    DynamicGrid& grid = g.grid();
    ASSERT_EQ(grid.rows, 3);
    ASSERT_EQ(grid.enemies.size(), 5u);  // default map 01: a small pyramid
    std::vector<glm::vec3> placed;
    for (Enemy* e : grid.enemies) {
        EXPECT_EQ(e->gameObject().tag(), "Enemy");
        placed.push_back(e->transform().position());
    }
    g.h.RunSeconds(2.0);
    // The stack stays where it was built: nothing sinks, jams or slides.
    for (std::size_t i = 0; i < grid.enemies.size(); ++i) {
        const glm::vec3 p = grid.enemies[i]->transform().position();
        EXPECT_NEAR(p.x, placed[i].x, 0.05f) << i;
        EXPECT_NEAR(p.y, placed[i].y, 0.05f) << i;
        EXPECT_NEAR(std::remainder(grid.enemies[i]->transform().eulerAngles().z, 360.0f), 0.0f, 1.0f) << i;
    }
}

TEST(GridPlay, ABlockFallsIntoTheGapBelowIt) {
    Game g;
    g.h.RunFrames(1);
    DynamicGrid& grid = g.grid();
    // Map 01: [0,-1,0] / [0,1] / [-1,1,-1]: the cap of the middle column stands on two blocks.
    Enemy* cap = nullptr;
    Enemy* middle = nullptr;
    for (Enemy* e : grid.enemies) {
        if (e->gameObject().name() == "cellmold_2_1") cap = e;
        if (e->gameObject().name() == "cellmold_1_1") middle = e;
    }
    ASSERT_TRUE(cap && middle);
    const float capY = cap->transform().position().y;
    g.gc().isDisableTouch = true;
    middle->CallFlash(1e15, 5, ProjectileType::Projectile);
    g.h.RunSeconds(1.5);
    EXPECT_NEAR(cap->transform().position().y, capY - grid.cellSize.y, 0.06f) << "the cap rests one cell lower";
    EXPECT_NEAR(cap->transform().position().x, grid.transform().position().x, 0.06f);
}

TEST(GridPlay, HitsCarryTheGameThroughTheBossToTheBonusLevel) {
    Game g;
    g.h.RunFrames(1);
    float gridX = g.grid().transform().position().x;
    for (int level = 1; level <= 4; ++level) {
        ASSERT_EQ(g.gc().currentLevel, level);
        const int64_t diamonds = g.gc().diamond;
        int carriers = 0;
        for (Enemy* e : g.grid().enemies) carriers += e->isDiamond ? 1 : 0;
        EXPECT_GE(carriers, 1) << level;
        LogCapture log(false);
        g.ClearLevel();
        EXPECT_EQ(g.gc().diamond, diamonds + carriers) << "one diamond per carrier";
        EXPECT_FLOAT_EQ(g.grid().transform().position().x, gridX + 20.0f);
        gridX += 20.0f;
        if (level == 4) {
            bool boss = false;
            for (const auto& l : log.lines()) boss |= l.text.rfind("Boss: MapData/Boss/boss_", 0) == 0;
            EXPECT_TRUE(boss) << "level 5 reads a boss map";
        }
        // The tank drives to the new grid and stops 17.5 units before it.
        g.h.RunSeconds(6.0);
        ASSERT_NE(Tank::instance, nullptr);
        const glm::vec3 d = g.grid().transform().position() - Tank::instance->transform().position();
        EXPECT_LE(d.x * d.x + d.y * d.y + d.z * d.z, 17.5f * 17.5f + 0.5f) << level;
        EXPECT_FALSE(Tank::instance->isMoving);
        EXPECT_FALSE(g.gc().isDisableTouch);
    }
    ASSERT_EQ(g.gc().currentLevel, 5);
    ASSERT_NE(g.gc().canvasBossFight, nullptr);
    EXPECT_EQ(g.gc().canvasBossFight->txtBossFight->text(), "挑战Boss");
    for (Enemy* e : g.grid().enemies) {
        if (e->isStatic) continue;
        EXPECT_GE(e->initHealthPoint, 150);
        EXPECT_LT(e->initHealthPoint, 294);
    }

    g.ClearLevel();
    EXPECT_TRUE(g.gc().isBonus);
    EXPECT_EQ(g.gc().currentLevel, 5);
    EXPECT_EQ(g.grid().enemies.size(), 14u);
    EXPECT_FLOAT_EQ(g.grid().transform().position().y, 0.83f);
    for (Enemy* e : g.grid().enemies) EXPECT_TRUE(e->isStatic);
    g.h.RunFrames(2);
    EXPECT_EQ(g.gc().canvasBossFight->txtBossFight->text(), "奖励关卡");
}

// Writes what the player sees mid-level when IB_GRID_SCREENSHOT names a file (a look, not a check).
TEST(GridPlay, Screenshot) {
    const char* path = std::getenv("IB_GRID_SCREENSHOT");
    if (!path) GTEST_SKIP() << "set IB_GRID_SCREENSHOT=/tmp/grid.png to write one";
    Game g;
    const char* level = std::getenv("IB_GRID_SCREENSHOT_LEVEL");
    g.h.RunFrames(1);
    for (int n = level ? std::atoi(level) : 1; g.gc().currentLevel < n;) {
        g.ClearLevel();
        g.h.RunSeconds(6.0);
    }
    if (std::getenv("IB_GRID_SCREENSHOT_BONUS") && g.gc().currentLevel % 5 == 0) {
        g.ClearLevel();
        g.h.RunSeconds(6.0);
    }
    if (std::getenv("IB_GRID_SCREENSHOT_BANNER") && g.gc().canvasBossFight)
        g.gc().canvasBossFight->AnimateBossFight(std::atoi(std::getenv("IB_GRID_SCREENSHOT_BANNER")) != 0);
    g.h.RunSeconds(std::getenv("IB_GRID_SCREENSHOT_SECONDS") ? std::atof(std::getenv("IB_GRID_SCREENSHOT_SECONDS"))
                                                             : 3.0);
    RendererModule* r = RendererModule::Find();
    ASSERT_NE(r, nullptr);
    std::string error;
    EXPECT_TRUE(r->SaveScreenshot(path, &error)) << error;
}

}  // namespace
