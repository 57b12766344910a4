// The guns' target queries, the wasted-shell rotation, removal and the end of a level.
#include <gtest/gtest.h>

#include <set>

#include "GridTestWorld.h"
#include "support/LogCapture.h"

namespace {

// A block of the test pool placed by hand at a world position and listed by the grid.
Enemy* Put(GridTestWorld& t, float x, float y, bool isStatic = false) {
    Enemy* e = t.grid->DrawEnemyBoss(0, 0, 50, isStatic ? 20 : 17);
    e->transform().SetPosition(glm::vec3(x, y, -7.0f));
    t.grid->enemies.push_back(e);
    return e;
}

TEST(GridQueries, WastedShellsRotateTheSearchRow) {
    GridTestWorld t;
    DynamicGrid& g = *t.grid;
    g.rows = 3;
    g.lowestRow = 0;
    for (int i = 0; i < 4; ++i) g.AddStack();
    EXPECT_EQ(g.lowestRow, 0);
    g.AddStack();
    EXPECT_EQ(g.lowestRow, 1) << "the fifth wasted shell rotates once";
    EXPECT_EQ(g.shotToStaticStack, 0);
    for (int i = 0; i < 4; ++i) g.AddStack();
    g.ResetStack();
    g.AddStack();
    EXPECT_EQ(g.lowestRow, 1) << "a hit on a normal block starts the count again";
    EXPECT_EQ(g.shotToStaticStack, 1);
    g.lowestRow = 2;
    g.ChangeLowestRow();
    EXPECT_EQ(g.lowestRow, 0);
    g.lowestRow = 9;  // left over from a taller map
    g.ChangeLowestRow();
    EXPECT_EQ(g.lowestRow, 0);
}

TEST(GridQueries, LowestEnemyPrefersTheSearchBand) {
    GridTestWorld t(true, 8);
    DynamicGrid& g = *t.grid;
    g.rows = 4;
    g.cols = 4;
    g.cellSize = glm::vec2(2.0f);
    const float y0 = -2.15f + 1.0f, y1 = y0 + 2.0f, y2 = y1 + 2.0f;
    // Band of row 0: centre −1.15, half height 1.
    Enemy* high = Put(t, 21.0f, y2);
    Enemy* midLeft = Put(t, 17.0f, y1);
    Enemy* a = Put(t, 20.0f, y0);
    Enemy* b = Put(t, 18.0f, y0);
    Enemy* last = Put(t, 22.0f, y1);
    g.lowestRow = 0;
    // The provisional result is the last candidate (x 22); a is in the band and left of it.
    EXPECT_EQ(g.GetLowestEnemy(), a);
    // Row 1's band: midLeft is in it and left of the provisional result.
    g.lowestRow = 1;
    EXPECT_EQ(g.GetLowestEnemy(), midLeft);
    // Row 2's band (only `high` is in it): `high` lies left of `last` and is taken at once.
    g.lowestRow = 2;
    EXPECT_EQ(g.GetLowestEnemy(), high);
    // Blocks below the band become the result in turn; one in the band only wins when it lies
    // left of the best so far.
    g.enemies = {midLeft, a, high, b, last};
    EXPECT_EQ(g.GetLowestEnemy(), last);
    g.enemies = {a, high};
    EXPECT_EQ(g.GetLowestEnemy(), a);
    g.enemies = {b, high, a};
    EXPECT_EQ(g.GetLowestEnemy(), a) << "the last block found below the band";

    // Static blocks are never chosen.
    g.enemies.clear();
    Enemy* s = Put(t, 16.0f, y0, true);
    Enemy* only = Put(t, 23.0f, y1);
    g.lowestRow = 0;
    EXPECT_EQ(g.GetLowestEnemy(), only);
    (void)s;
}

TEST(GridQueries, OnlyStaticBlocksLeftGiveNoTargetAndRotate) {
    GridTestWorld t;
    DynamicGrid& g = *t.grid;
    g.rows = 3;
    Put(t, 17.5f, -1.15f, true);
    Put(t, 19.5f, -1.15f, true);
    g.lowestRow = 0;
    EXPECT_EQ(g.FindEnemy(), nullptr);
    EXPECT_EQ(g.lowestRow, 1);
    EXPECT_EQ(g.FindEnemy(), nullptr);
    EXPECT_EQ(g.lowestRow, 2);
    EXPECT_EQ(g.FindEnemyX(), nullptr);
    EXPECT_EQ(g.lowestRow, 2) << "the random search does not rotate";
}

TEST(GridQueries, BonusLevelsTargetAnyBlock) {
    GridTestWorld t(true, 20);
    t.controller->currentLevel = 5;
    t.controller->isBonus = true;
    t.grid->InitGridInfoBonus();
    t.grid->InitCells();
    std::set<Enemy*> hit;
    for (int i = 0; i < 400; ++i) {
        Enemy* e = t.grid->FindEnemy();
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->isStatic);
        hit.insert(e);
    }
    EXPECT_EQ(hit.size(), 14u) << "every block of the pattern, the roof included";

    // Outside a bonus level the random search skips static blocks.
    t.controller->isBonus = false;
    EXPECT_EQ(t.grid->FindEnemyX(), nullptr);
}

TEST(GridQueries, LastBreakableBlockEndsTheLevel) {
    FixtureAssets fixture;
    GridTestWorld t(true, 4);
    t.controller->currentLevel = 7;  // static, block, static
    t.grid->InitNextMap();
    ASSERT_EQ(t.grid->enemies.size(), 3u);
    EXPECT_EQ(t.grid->numOfStaticEnemy, 2);
    EXPECT_FALSE(t.grid->IsAllEnemyDestroy());
    Enemy* statics[] = {t.grid->enemies[0], t.grid->enemies[2]};
    Enemy* target = t.grid->enemies[1];
    const float x0 = t.gridObject->transform().position().x;

    target->CallFlash(1e9, 5, ProjectileType::Projectile);

    EXPECT_EQ(t.controller->currentLevel, 8);
    EXPECT_TRUE(t.controller->isDisableTouch);
    EXPECT_FLOAT_EQ(t.gridObject->transform().position().x, x0 + 20.0f);
    for (Enemy* s : statics) {
        // Cleared: a static block is no longer shown unless it was taken again for level 8.
        EXPECT_TRUE(!s->gameObject().activeSelf() || !s->isStatic);
    }
    int dust = 0;
    for (GameObject* fx : t.effects->pooledObjects) dust += fx->activeSelf() && fx->name() == "static_particle" ? 1 : 0;
    EXPECT_EQ(dust, 2) << "each static block vanishes with a dust effect";
    // Level 8 is built at the new place: four blocks of its map.
    ASSERT_EQ(t.grid->enemies.size(), 4u);
    EXPECT_EQ(t.gridObject->transform().childCount(), 4u);
    for (Enemy* e : t.grid->enemies) EXPECT_FALSE(e->isStatic);
    EXPECT_NEAR(t.grid->enemies[0]->transform().position().x, x0 + 20.0f, 1e-4f);
    EXPECT_FALSE(target->gameObject().activeSelf());
}

TEST(GridQueries, ClearsLeaveTheCountsAndUseTheirEffects) {
    struct Case {
        const char* name;
        void (*clear)(DynamicGrid&);
        const char* effect;
        bool ownPool;
    };
    const Case cases[] = {
        {"ClearAllEnemy", [](DynamicGrid& g) { g.ClearAllEnemy(); }, "static_particle", false},
        {"_ClearAllEnemy(false)", [](DynamicGrid& g) { g._ClearAllEnemy(false); }, "static_particle", false},
        {"_ClearAllEnemy(true)", [](DynamicGrid& g) { g._ClearAllEnemy(true); }, "bonus_particle", false},
        {"ClearAllEnemyAfterBonus", [](DynamicGrid& g) { g.ClearAllEnemyAfterBonus(); }, "bonus_particle", true},
    };
    for (const Case& c : cases) {
        GridTestWorld t(true, 8);
        t.controller->currentLevel = 5;
        t.controller->isBonus = true;
        t.grid->InitGridInfoBonus();
        t.grid->InitCells();
        t.grid->numOfEnemy = 7;
        t.grid->numOfStaticEnemy = 3;
        std::vector<Enemy*> blocks = t.grid->enemies;
        c.clear(*t.grid);
        EXPECT_TRUE(t.grid->enemies.empty()) << c.name;
        EXPECT_EQ(t.gridObject->transform().childCount(), 0u) << c.name;
        EXPECT_EQ(t.grid->numOfEnemy, 7) << c.name;
        EXPECT_EQ(t.grid->numOfStaticEnemy, 3) << c.name;
        EXPECT_EQ(t.controller->currentLevel, 5) << "a clear never ends the level";
        int shown = 0;
        for (GameObject* fx : t.effects->pooledObjects) shown += fx->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 14) << c.name;
        for (GameObject* fx : t.effects->pooledObjects) {
            if (fx->activeSelf()) {
                EXPECT_EQ(fx->name(), c.effect) << c.name;
            }
        }
        for (Enemy* e : blocks) {
            EXPECT_FALSE(e->gameObject().activeSelf());
            const bool underOwn =
                e->gameObject().parent() == (e->isTop ? &t.topPool->gameObject() : &t.normalPool->gameObject());
            if (c.ownPool)
                EXPECT_TRUE(underOwn) << c.name;
            else
                EXPECT_EQ(e->gameObject().parent(), &t.normalPool->gameObject()) << c.name;
        }
    }
}

}  // namespace
