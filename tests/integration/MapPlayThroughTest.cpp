// Every shipped map, played in the real main scene with no input and a gun that breaks any block
// in one hit, must end within a bounded game time: the automatic target choice and the shell's
// arc have to reach every breakable block of every map.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "flow/GameController.h"
#include "grid/DynamicGrid.h"
#include "grid/Enemy.h"
#include "integration/MainGameOptions.h"
#include "platform/GameObject.h"
#include "platform/TestHarness.h"
#include "weapons/Gun.h"

namespace {

enum class Kind { Default, Random, Boss };

struct ShippedMap {
    Kind kind;
    int number;
    double reloadSpeed;  // shots per second: the order in which blocks go depends on it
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
        char buf[48];
        std::snprintf(buf, sizeof buf, "%s_%02d_at_%d_shots", kind == Kind::Default ? "Default" : kind == Kind::Random ? "Random" : "Boss",
                      number, static_cast<int>(reloadSpeed));
        return buf;
    }
    // The level the map is played at: its own number for a default map, a level of the easy band
    // for a random one, the first boss level for a boss map.
    int32_t level() const { return kind == Kind::Default ? number : kind == Kind::Random ? 31 : 5; }
};

// Every map at the starting fire rate (one shell in the air at a time, mostly) and at a fast
// one (a stream of shells, so those still flying when their target goes hit what lies behind).
std::vector<ShippedMap> AllShippedMaps() {
    std::vector<ShippedMap> all;
    for (double rate : {2.0, 20.0}) {
        for (int n = 1; n <= 30; ++n) all.push_back({Kind::Default, n, rate});
        for (int n = 31; n <= 67; ++n) all.push_back({Kind::Random, n, rate});
        for (int n = 1; n <= 20; ++n) all.push_back({Kind::Boss, n, rate});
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

class MapPlayThrough : public testing::TestWithParam<ShippedMap> {};

TEST_P(MapPlayThrough, EndsWithNoInput) {
    const ShippedMap& m = GetParam();
    TestHarness h(MainGameOptions(17));
    ASSERT_TRUE(h.booted());
    h.RunFrame();
    GameController& gc = *GameController::instance;
    DynamicGrid& grid = *DynamicGrid::instance;
    ASSERT_NE(Gun::instance, nullptr);
    Gun::instance->power = 1'000'000'000'000;
    Gun::instance->reloadSpeed = m.reloadSpeed;

    // Replace the first level's grid by the map under test, at the level it is played at.
    grid.ClearAllEnemy();
    gc.SetCurrentLevel(m.level());
    grid.enemies.clear();
    const MapRows rows = grid.LoadMap(m.path());
    ASSERT_FALSE(rows.empty()) << m.path();
    grid.InitCells(rows, m.kind == Kind::Boss);

    constexpr double kMaxSeconds = 120.0;
    std::optional<double> took;
    for (int frame = 1; frame <= static_cast<int>(kMaxSeconds * 60); ++frame) {
        h.RunFrame();
        if (gc.currentLevel != m.level() || gc.isBonus) {
            took = frame / 60.0;
            break;
        }
    }
    ASSERT_TRUE(took) << m.path() << " did not end in " << kMaxSeconds << " s; left:" << Remaining(grid);
    EXPECT_EQ(grid.stalledLevels, 0) << m.path() << " only ended through the safety net for stalled levels";
    RecordProperty("seconds", std::to_string(*took));
    std::printf("PLAY %s %.2f\n", m.name().c_str(), *took);
}

INSTANTIATE_TEST_SUITE_P(Shipped, MapPlayThrough, testing::ValuesIn(AllShippedMaps()),
                         [](const testing::TestParamInfo<ShippedMap>& info) { return info.param.name(); });

}  // namespace
