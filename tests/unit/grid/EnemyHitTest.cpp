// Hits on blocks: the coins of each kind of hit, damage, the colour following the value,
// destruction with its diamond and effect, static and bonus rules, and burning.
#include <gtest/gtest.h>

#include <limits>

#include "GridTestWorld.h"

namespace {

// One free block of value `health` placed at the bottom left of a 3 × 3 grid.
NormalEnemy* PlaceBlock(GridTestWorld& t, double health, int32_t code = 17) {
    t.grid->rows = 3;
    t.grid->cols = 3;
    Enemy* e = t.grid->DrawEnemyBoss(0, 0, static_cast<int64_t>(health), code);
    t.grid->enemies.push_back(e);
    return static_cast<NormalEnemy*>(e);
}

TEST(EnemyHit, CoinsOfEachKindOfHit) {
    struct Case {
        const char* what;
        int32_t level;
        int32_t factor;
        bool bonus;
        bool isStatic;
        double damage;
        int64_t coinBase;
        ProjectileType type;
        int64_t coins;
        double healthAfter;
    };
    const Case cases[] = {
        // (14 / 7 + 1) × 5 × 1, whatever the shell's power.
        {"shell level 14", 14, 1, false, false, 7, 999, ProjectileType::Projectile, 15, 993},
        {"shell level 6 doubled", 6, 2, false, false, 1, 0, ProjectileType::Projectile, 10, 999},
        // 20 × (25 / 10 + 1) × 2.
        {"item level 25 doubled", 25, 2, false, false, 40, 20, ProjectileType::Non_Projectile, 120, 960},
        {"static on a normal level", 14, 1, false, true, 50, 20, ProjectileType::Projectile, 0, 1000},
        // (15 / 10 + 1) × (15 / 5 × 5 + 20) × 5 = 350; no damage.
        {"bonus shell level 15", 15, 1, true, true, 50, 0, ProjectileType::Projectile, 350, 1000},
        // 20 × 2 × 35 × 2.
        {"bonus item level 15 doubled", 15, 2, true, true, 50, 20, ProjectileType::Non_Projectile, 2800, 1000},
    };
    for (const Case& c : cases) {
        GridTestWorld t;
        NormalEnemy* e = PlaceBlock(t, 1000);
        if (c.isStatic) e->SetIsStatic(true);
        t.controller->currentLevel = c.level;
        t.controller->factorMoney = c.factor;
        t.controller->isBonus = c.bonus;
        e->CallFlash(c.damage, c.coinBase, c.type);
        EXPECT_EQ(t.controller->coin, c.coins) << c.what;
        EXPECT_DOUBLE_EQ(e->healthPoint, c.healthAfter) << c.what;
    }
}

TEST(EnemyHit, ColourAndNumberFollowTheHealth) {
    GridTestWorld t;
    NormalEnemy* e = PlaceBlock(t, 120);
    EXPECT_EQ(t.BandShown(*e), 3);
    EXPECT_EQ(e->textValue->text(), "120");
    e->CallFlash(30, 5, ProjectileType::Projectile);
    EXPECT_DOUBLE_EQ(e->healthPoint, 90);
    EXPECT_EQ(t.BandShown(*e), 2);
    EXPECT_EQ(e->textValue->text(), "90");
    EXPECT_TRUE(e->gameObject().activeSelf());

    // The size stays: the grid fits every number of the level at once (GridBuild).
    const float base = e->textValue->characterSize();
    e->SetHealthPoint(12345);
    EXPECT_EQ(e->textValue->text(), "12.35K");
    EXPECT_EQ(e->textValue->characterSize(), base);

    // A top block takes its colour from the top set.
    NormalEnemy* top = PlaceBlock(t, 5000, -17);
    EXPECT_TRUE(top->isTop);
    EXPECT_EQ(top->_renderer->sprite(), t.topSprites[8]);
}

TEST(EnemyHit, OverkillDestroysInTheSameCallAndPaysOneDiamond) {
    GridTestWorld t;
    t.controller->currentLevel = 3;
    t.grid->rows = 3;
    t.grid->cols = 3;
    // Two blocks so that destroying one does not end the level.
    NormalEnemy* e = PlaceBlock(t, 40);
    Enemy* other = t.grid->DrawEnemyBoss(0, 1, 40, 17);
    t.grid->enemies.push_back(other);
    t.grid->numOfEnemy = 2;
    e->SetIsDiamond(true);
    ASSERT_NE(e->transform().Find("diamond"), nullptr);
    GameObject* diamond = &e->transform().Find("diamond")->gameObject();
    EXPECT_TRUE(diamond->activeSelf());
    const int32_t rowBefore = t.grid->lowestRow;

    e->CallFlash(1e6, 5, ProjectileType::Projectile);
    EXPECT_DOUBLE_EQ(e->healthPoint, 0.0);
    EXPECT_FALSE(e->gameObject().activeSelf()) << "destroyed in the same call";
    EXPECT_EQ(e->gameObject().parent(), &t.normalPool->gameObject());
    EXPECT_EQ(t.controller->diamond, 1);
    EXPECT_FALSE(e->isDiamond);
    // The diamond outlives its block: back under its pool, still shown while it flies.
    EXPECT_EQ(diamond->parent(), &t.diamonds->gameObject());
    EXPECT_TRUE(diamond->activeSelf());
    EXPECT_EQ(t.grid->enemies, std::vector<Enemy*>{other});
    EXPECT_EQ(t.grid->numOfEnemy, 1);
    EXPECT_NE(t.grid->lowestRow, rowBefore) << "a removal rotates the search row";
    int effects = 0;
    for (GameObject* fx : t.effects->pooledObjects)
        effects += fx->activeSelf() && fx->name() == "normal_particle" ? 1 : 0;
    EXPECT_EQ(effects, 1);

    // Hits on the block after it is gone change nothing.
    const int64_t coins = t.controller->coin;
    e->CallFlash(10, 5, ProjectileType::Projectile);
    EXPECT_EQ(t.controller->coin, coins);
    EXPECT_EQ(t.grid->numOfEnemy, 1);
    EXPECT_EQ(t.controller->diamond, 1);

    // The diamond reaches the top bar's icon and switches off.
    t.harness.RunSeconds(0.7);
    EXPECT_FALSE(diamond->activeSelf());
    EXPECT_NEAR(diamond->transform().position().x, 30.0f, 1e-3f);
    EXPECT_NEAR(diamond->transform().position().y, 11.0f, 1e-3f);
}

TEST(EnemyHit, DiamondsStopAtThe64BitLimit) {
    GridTestWorld t;
    NormalEnemy* e = PlaceBlock(t, 1);
    Enemy* other = t.grid->DrawEnemyBoss(0, 1, 40, 17);
    t.grid->enemies.push_back(other);
    t.grid->numOfEnemy = 2;
    e->SetIsDiamond(true);
    t.controller->diamond = std::numeric_limits<int64_t>::max();
    e->CallFlash(5, 5, ProjectileType::Projectile);
    EXPECT_EQ(t.controller->diamond, std::numeric_limits<int64_t>::max());
}

TEST(EnemyHit, TwoDiamondsFlyIndependently) {
    GridTestWorld t;
    t.grid->rows = 3;
    t.grid->cols = 3;
    GameObject* a = t.diamonds->GetPooledObject();
    a->SetActive(true);
    GameObject* b = t.diamonds->GetPooledObject();
    b->SetActive(true);
    ASSERT_NE(a, b);
    t.grid->MoveToDiamondPanel(a, glm::vec3(30.0f, 11.0f, 0.0f));
    t.harness.RunSeconds(0.3);
    t.grid->MoveToDiamondPanel(b, glm::vec3(30.0f, 11.0f, 0.0f));
    EXPECT_TRUE(t.diamonds->AnyActive());
    t.harness.RunSeconds(0.4);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    t.harness.RunSeconds(0.3);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(t.diamonds->AnyActive());
}

TEST(EnemyHit, BurnsRunSideBySideAndStopWithTheBlock) {
    GridTestWorld t;
    t.controller->currentLevel = 1;
    t.grid->rows = 3;
    t.grid->cols = 3;
    NormalEnemy* tough = PlaceBlock(t, 1000);
    Enemy* keep = t.grid->DrawEnemyBoss(0, 2, 1000, 17);  // keeps the level from ending
    t.grid->enemies.push_back(keep);
    t.grid->numOfEnemy = 3;
    tough->StartBurn(3, 1);
    t.harness.RunSeconds(1.0);
    tough->StartBurn(3, 1);
    t.harness.RunSeconds(5.0);
    EXPECT_DOUBLE_EQ(tough->healthPoint, 1000 - 16 * 3);
    EXPECT_EQ(t.controller->coin, 16);  // 1 × (1 / 10 + 1) × 1 per tick

    NormalEnemy* weak = static_cast<NormalEnemy*>(t.grid->DrawEnemyBoss(0, 1, 10, 17));
    t.grid->enemies.push_back(weak);
    const int64_t before = t.controller->coin;
    weak->StartBurn(4, 1);  // 4, 8, then 12 ≥ 10 on the third tick
    t.harness.RunSeconds(4.5);
    EXPECT_FALSE(weak->gameObject().activeSelf());
    EXPECT_EQ(t.controller->coin - before, 3) << "no tick after the block died";
}

TEST(EnemyHit, StaticBlocksAreFrozenAndResetOnReuse) {
    GridTestWorld t;
    NormalEnemy* e = PlaceBlock(t, 100, 20);
    EXPECT_TRUE(e->isStatic);
    EXPECT_FALSE(t.LabelShown(*e));
    t.grid->ClearAllEnemy();
    EXPECT_FALSE(e->gameObject().activeSelf());
    // Taken again, the block is free and shows its number.
    NormalEnemy* again = PlaceBlock(t, 100);
    EXPECT_EQ(again, e);
    EXPECT_FALSE(again->isStatic);
    EXPECT_FALSE(again->isDiamond);
    EXPECT_FALSE(again->isTop);
    EXPECT_TRUE(t.LabelShown(*again));
}

}  // namespace
