// Every shipped map, played in the real main scene with no input and a gun that breaks any block
// in one hit, must end within a bounded game time: the automatic target choice and the shell's
// arc have to reach every breakable block of every map. Then the grid's safety nets for maps the
// game did not make: a level that cannot be won, and a block that falls out of every shot's reach.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flow/GameController.h"
#include "grid/DynamicGrid.h"
#include "grid/Enemy.h"
#include "grid/MapData.h"
#include "integration/MainGameOptions.h"
#include "platform/object/GameObject.h"
#include "support/LogCapture.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestHarness.h"
#include "platform/object/Transform.h"
#include "weapons/Gun.h"

namespace {

enum class Kind { Default, Random, Boss };

struct ShippedMap {
    Kind kind;
    int number;
    double reloadSpeed;        // shots per second: the order in which blocks go depends on it
    int64_t bulletSpeed = 15;  // the stored bullet speed (15 to 29)
    bool booster = false;      // the speed booster doubles it: shell speeds 15 to 58
    std::string path() const {
        char buf[64];
        if (kind == Kind::Boss)
            std::snprintf(buf, sizeof buf, "MapData/Boss/boss_%02d.json", number);
        else
            std::snprintf(buf, sizeof buf, "MapData/%s/normal_%02d.json", kind == Kind::Default ? "Default" : "Random",
                          number);
        return buf;
    }
    std::string name() const {
        char buf[80];
        std::snprintf(buf, sizeof buf, "%s_%02d_at_%d_shots_speed_%d%s",
                      kind == Kind::Default  ? "Default"
                      : kind == Kind::Random ? "Random"
                                             : "Boss",
                      number, static_cast<int>(reloadSpeed), static_cast<int>(bulletSpeed), booster ? "_boosted" : "");
        return buf;
    }
    // The level the map is played at: its own number for a default map, a level of the easy band
    // for a random one, the first boss level for a boss map.
    int32_t level() const { return kind == Kind::Default ? number : kind == Kind::Random ? 31 : 5; }
};

// Every map at the starting fire rate (one shell in the air at a time, mostly) and at a fast
// one (a stream of shells, so those still flying when their target goes hit what lies behind),
// each at the starting bullet speed and at shell speeds the speed booster gives: 30 (the
// starting speed doubled), 44 and 58 (the top stored speed doubled, the flattest arcs there are).
// A fast shell's steps are nearly a unit long, so which block it touches first changes with speed.
std::vector<ShippedMap> AllShippedMaps() {
    struct Speed {
        int64_t bulletSpeed;
        bool booster;
    };
    std::vector<ShippedMap> all;
    for (const Speed speed : {Speed{15, false}, Speed{15, true}, Speed{22, true}, Speed{29, true}}) {
        for (double rate : {2.0, 20.0}) {
            for (int n = 1; n <= 30; ++n) all.push_back({Kind::Default, n, rate, speed.bulletSpeed, speed.booster});
            for (int n = 31; n <= 67; ++n) all.push_back({Kind::Random, n, rate, speed.bulletSpeed, speed.booster});
            for (int n = 1; n <= 20; ++n) all.push_back({Kind::Boss, n, rate, speed.bulletSpeed, speed.booster});
        }
    }
    return all;
}

std::string Remaining(const DynamicGrid& grid) {
    std::string out;
    for (const Enemy* e : grid.enemies) {
        if (e->isStatic) continue;
        const glm::vec3 p = e->transform().position();
        char buf[80];
        std::snprintf(buf, sizeof buf, " %s@(%.2f, %.2f)", e->gameObject().name().c_str(), p.x, p.y);
        out += buf;
    }
    return out;
}

// The real scene after its first frame, with a gun that breaks any block in one hit.
struct OneHitGame {
    TestHarness h;
    explicit OneHitGame(double reloadSpeed, std::uint64_t seed = 17) : h(MainGameOptions(seed)) {
        h.RunFrame();
        Gun::instance->power = 1'000'000'000'000;
        Gun::instance->reloadSpeed = reloadSpeed;
    }
    GameController& gc() { return *GameController::instance; }
    DynamicGrid& grid() { return *DynamicGrid::instance; }

    // Replaces the first level's grid by these rows, played at that level.
    void Play(const MapRows& rows, int32_t level, bool boss) {
        grid().ClearAllEnemy();
        gc().SetCurrentLevel(level);
        grid().enemies.clear();
        grid().SizeToMap(rows);
        grid().InitCells(rows, boss);
    }

    // Game seconds until the level is over (the next level or the bonus level has begun).
    std::optional<double> RunUntilTheLevelEnds(double maxSeconds, const std::function<void()>& everyFrame = {}) {
        const int32_t level = gc().currentLevel;
        for (int frame = 1; frame <= static_cast<int>(maxSeconds * 60); ++frame) {
            if (everyFrame) everyFrame();
            h.RunFrame();
            if (gc().currentLevel != level || gc().isBonus) return frame / 60.0;
        }
        return std::nullopt;
    }
};

class MapPlayThrough : public testing::TestWithParam<ShippedMap> {};

TEST_P(MapPlayThrough, EndsWithNoInput) {
    const ShippedMap& m = GetParam();
    OneHitGame game(m.reloadSpeed);
    ASSERT_TRUE(game.h.booted());
    Gun::instance->bulletSpeed = m.bulletSpeed;
    game.gc().factorSpeed = m.booster ? 2 : 1;
    DynamicGrid& grid = game.grid();
    const MapRows rows = grid.LoadMap(m.path());
    ASSERT_FALSE(rows.empty()) << m.path();
    game.Play(rows, m.level(), m.kind == Kind::Boss);

    constexpr double kMaxSeconds = 120.0;
    const std::optional<double> took = game.RunUntilTheLevelEnds(kMaxSeconds);
    ASSERT_TRUE(took) << m.path() << " did not end in " << kMaxSeconds << " s; left:" << Remaining(grid);
    EXPECT_EQ(grid.stalledLevels, 0) << m.path() << " only ended through the safety net for stalled levels";
    RecordProperty("seconds", std::to_string(*took));
}

INSTANTIATE_TEST_SUITE_P(Shipped, MapPlayThrough, testing::ValuesIn(AllShippedMaps()),
                         [](const testing::TestParamInfo<ShippedMap>& info) { return info.param.name(); });

// A map the game did not make: the metal at the foot of the bottom row shields the three blocks
// right of it from the flat arc for good.
MapRows ShieldedMap() {
    MapRows rows;
    std::string error;
    EXPECT_TRUE(MapData::Parse(R"({"map": [[0, 0, 0, -5, 0], [0, 0, 0, 5, -5], [-5, 0, -5, 5, 6], [5, 20, 6, 6, 6]]})",
                               rows, error))
        << error;
    return rows;
}

bool HasErrorContaining(const LogCapture& log, const std::string& text) {
    for (const auto& line : log.lines())
        if (line.level == LogLevel::Error && line.text.find(text) != std::string::npos) return true;
    return false;
}

TEST(StalledLevel, CountsAsClearedOnceTheGunHasMissedLongEnough) {
    for (double rate : {2.0, 20.0}) {
        SCOPED_TRACE(rate);
        OneHitGame game(rate);
        game.Play(ShieldedMap(), 11, false);
        LogCapture log;
        const std::optional<double> took = game.RunUntilTheLevelEnds(300.0);
        ASSERT_TRUE(took) << "the level never ended";
        // Neither bound alone ends it: 30 s of game time and 120 shots without a hit.
        EXPECT_GE(*took, DynamicGrid::kStallSeconds);
        EXPECT_GE(*took, DynamicGrid::kStallShots / rate);
        EXPECT_LT(*took, DynamicGrid::kStallSeconds + DynamicGrid::kStallShots / rate + 10.0);
        EXPECT_TRUE(HasErrorContaining(log, "Level 11: no breakable block was hit")) << "the recovery is logged";
        EXPECT_EQ(game.grid().stalledLevels, 1);
        EXPECT_EQ(game.gc().currentLevel, 12);
        EXPECT_FALSE(game.grid().enemies.empty()) << "and the next level is built";
    }
}

// A flat shell (shell speed 58) reaches a bottom-row block in the same physics step as it grazes
// the ground under it; the physics may report the ground first. The block takes the hit all
// the same: a lone block there, the last of its column, used to stall the level.
TEST(BottomRowBlock, AFlatShellThatAlsoGrazesTheGroundHitsIt) {
    MapRows rows;
    std::string error;
    ASSERT_TRUE(MapData::Parse(R"({"map": [[0, 0, 0, 0, 0, 0], [0], [0], [0], [0], [0], [0, 0, 0, -5]]})", rows, error))
        << error;
    for (double rate : {2.0, 20.0}) {
        SCOPED_TRACE(rate);
        OneHitGame game(rate);
        Gun::instance->bulletSpeed = 29;
        game.gc().factorSpeed = 2;
        game.Play(rows, 11, false);
        const std::optional<double> took = game.RunUntilTheLevelEnds(60.0);
        ASSERT_TRUE(took) << "left:" << Remaining(game.grid());
        EXPECT_EQ(game.grid().stalledLevels, 0);
        EXPECT_LT(*took, 10.0);
    }
}

TEST(StalledLevel, APlayerDirectingTheShotsIsNotStuck) {
    OneHitGame game(20.0);
    game.Play(ShieldedMap(), 11, false);
    Enemy* metal = nullptr;
    for (Enemy* e : game.grid().enemies)
        if (e->isStatic) metal = e;
    ASSERT_NE(metal, nullptr);
    const glm::vec3 at = metal->transform().position();
    // A finger held on the metal block keeps a touch point pending the whole time.
    const auto ended = game.RunUntilTheLevelEnds(90.0, [&] {
        Gun::instance->_touchPos = glm::vec2(at.x, at.y);
        Gun::instance->isWaiting = true;
        Gun::instance->waitAfterClick = 0.0f;
    });
    EXPECT_FALSE(ended);
    EXPECT_EQ(game.grid().stalledLevels, 0);
}

// A static block's collider stays where its picture is, also when the pooled block it was made
// from was switched off while falling: seeded one-hit play up to level 12 (the boss map of level
// 10 has metal; before the fix its collider sank below its picture within a frame).
TEST(StaticBlock, ItsColliderStaysWhereItIsDrawn) {
    OneHitGame game(20.0, 2);
    int checked = 0;
    for (int frame = 0; frame < 60 * 600 && game.gc().currentLevel < 12; ++frame) {
        game.h.RunFrame();
        for (Enemy* e : game.grid().enemies) {
            if (!e->isStatic || !e->rigid) continue;
            const glm::vec2 body = e->rigid->position();
            const glm::vec3 drawn = e->transform().position();
            ASSERT_NEAR(body.x, drawn.x, 0.01f) << e->gameObject().name() << " at level " << game.gc().currentLevel;
            ASSERT_NEAR(body.y, drawn.y, 0.01f) << e->gameObject().name() << " at level " << game.gc().currentLevel;
            ++checked;
        }
    }
    EXPECT_EQ(game.gc().currentLevel, 12);
    EXPECT_GT(checked, 0);
}

// A block that tips or slides off the far side of its grid, or drops through the ground, is out
// of every shot's reach: it is taken off the level (without pay) and the level can still end.
TEST(LostBlock, IsTakenOffTheLevelAndTheLastOneEndsIt) {
    for (const glm::vec2 offset : {glm::vec2(14.0f, 0.0f), glm::vec2(0.0f, -8.0f)}) {
        OneHitGame game(2.0);
        DynamicGrid& grid = game.grid();
        Gun::instance->reloadSpeed = 0.001;  // the gun stays out of it
        ASSERT_EQ(game.gc().currentLevel, 1);
        std::vector<Enemy*> blocks = grid.enemies;
        ASSERT_GE(blocks.size(), 2u);
        const int64_t coins = game.gc().coin;
        game.gc().isDisableTouch = true;
        LogCapture log;
        Enemy* last = blocks.back();
        blocks.pop_back();
        // All but one block are destroyed; the last one is carried out of reach.
        for (Enemy* e : blocks) e->CallFlash(1e15, 5, ProjectileType::Projectile);
        const int64_t paid = game.gc().coin;
        EXPECT_GT(paid, coins);
        ASSERT_EQ(game.gc().currentLevel, 1);
        const glm::vec3 p = last->transform().position();
        last->rigid->SetBodyType(RigidbodyType2D::Kinematic);
        last->transform().SetPosition(glm::vec3(p.x + offset.x, p.y + offset.y, p.z));
        game.h.RunFrames(2);
        EXPECT_TRUE(HasErrorContaining(log, "fell out of reach")) << offset.x;
        EXPECT_EQ(grid.lostBlocks, 1);
        EXPECT_EQ(game.gc().currentLevel, 2) << "the last block lost ends the level";
        EXPECT_EQ(game.gc().coin, paid) << "a lost block pays nothing";
        last->rigid->SetBodyType(RigidbodyType2D::Dynamic);
    }
}

}  // namespace
