// The gun's per-frame step: the cadence state machine, tap and held touches, the 0.4 s touch
// window, the firing zone, markers, and the statistics kept through the save data.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/BaseValue.h"
#include "core/PlayerPrefKey.h"
#include "flow/GameController.h"
#include "grid/DynamicGrid.h"
#include "grid/Enemy.h"
#include "grid/ParticleTouchObjectPooler.h"
#include "platform/object/GameObject.h"
#include "support/LogCapture.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/object/Template.h"
#include "support/TestHarness.h"
#include "platform/frame/Time.h"
#include "platform/object/Transform.h"
#include "weapons/Gun.h"

namespace {

// A gun that records its shots instead of spawning bullets.
class RecordingGun : public Gun {
public:
    struct Shot {
        std::int64_t frame;
        bool tap;
        glm::vec2 at;
    };
    std::vector<Shot> shots;
    std::int64_t lastUpdateFrame = -1;

    void Update() override {
        lastUpdateFrame = Time::frameCount();
        Gun::Update();
    }
    void FirePerRate(glm::vec3 target) override {
        shots.push_back({Time::frameCount(), false, glm::vec2(target)});
        state = State::Firing;
    }
    void FirePerRateWhenTap(glm::vec2 touchPos) override {
        shots.push_back({Time::frameCount(), true, touchPos});
        state = State::Firing;
    }
};

constexpr double kFrame = 1.0 / 60.0;

// Without a camera the gun reads touch positions as world points, so the tests touch in world
// units. The gun stands at the origin: the firing zone starts at x = 7.
class GunTest : public ::testing::Test {
protected:
    void SetUp() override {
        World& w = h.world();
        w.BeginBuild();
        controller = GameObject::Create("Controller")->AddComponent<GameController>();
        GameObject* gridObj = GameObject::Create("Grid");
        gridObj->transform().SetPosition({17.5f, -2.15f, 0});
        grid = gridObj->AddComponent<DynamicGrid>();
        GameObject* blockObj = GameObject::Create("Block", gridObj);
        blockObj->SetTag("Enemy");
        blockObj->transform().SetPosition({16.5f, -1.15f, 0});
        block = blockObj->AddComponent<Enemy>();
        gun = GameObject::Create("Gun")->AddComponent<RecordingGun>();
        w.EndBuild();
        // The controller only carries the fields the gun reads; its start-up is not under test.
        controller->SetEnabled(false);
        grid->cellSize = {2, 2};
        grid->enemies.push_back(block);
        gun->reloadSpeed = 2.0;
    }

    glm::vec2 AutoAim() const { return {16.5f, -1.15f - 0.25f * 2.0f}; }

    // Frames between consecutive shots.
    std::vector<std::int64_t> Intervals(std::size_t from = 0) const {
        std::vector<std::int64_t> out;
        for (std::size_t i = from + 1; i < gun->shots.size(); ++i)
            out.push_back(gun->shots[i].frame - gun->shots[i - 1].frame);
        return out;
    }

    TestHarness h;
    GameController* controller = nullptr;
    DynamicGrid* grid = nullptr;
    Enemy* block = nullptr;
    RecordingGun* gun = nullptr;
};

TEST_F(GunTest, CadenceIntervalsFollowRateBoosterAndTouchBonus) {
    // The wait ends on the first frame strictly after cooldownTime and the search fires on the
    // next one, so a shot leaves at most two frames after the interval is up.
    const struct {
        const char* name;
        double reload;
        int factor;
        bool held;
        double interval;
    } cases[] = {
        {"automatic", 2.0, 1, false, 0.5},
        {"automatic, speed booster", 2.0, 2, false, 0.25},
        {"held touch", 2.0, 1, true, 0.4},
        {"held touch, speed booster", 2.0, 2, true, 1.0 / 4.5},
        {"automatic, upgraded", 3.7, 1, false, 1.0 / 3.7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gun->shots.clear();
        gun->state = Gun::State::Searching;
        gun->reloadSpeed = c.reload;
        controller->factorSpeed = c.factor;
        if (c.held) h.TouchDown(0, {12, 3});
        h.RunSeconds(6);
        const std::vector<std::int64_t> gaps = Intervals(2);
        ASSERT_GE(gaps.size(), 5u);
        for (std::int64_t g : gaps) {
            EXPECT_GT(g * kFrame, c.interval - 1e-6);
            EXPECT_LE(g * kFrame, c.interval + 2 * kFrame + 1e-6);
        }
        for (std::size_t i = 2; i < gun->shots.size(); ++i) EXPECT_EQ(gun->shots[i].tap, c.held);
        if (c.held) {
            h.TouchUp(0);
            h.RunSeconds(1);  // let the touch window close before the next case
        }
    }
}

TEST_F(GunTest, WithoutTouchTheGunAimsAQuarterCellBelowTheBlock) {
    h.RunFrames(2);
    ASSERT_FALSE(gun->shots.empty());
    EXPECT_FALSE(gun->shots[0].tap);
    EXPECT_NEAR(gun->shots[0].at.x, AutoAim().x, 1e-5f);
    EXPECT_NEAR(gun->shots[0].at.y, AutoAim().y, 1e-5f);
    EXPECT_EQ(gun->curTarget.Get(), block);
    EXPECT_EQ(gun->state, Gun::State::Waiting);
}

TEST_F(GunTest, TapRedirectsFireForFourTenthsOfASecondThenAutomaticResumes) {
    gun->reloadSpeed = 20.0;  // a shot every few frames, so the window's edges show
    h.RunFrames(30);          // the start-up window (no point) has closed
    gun->shots.clear();
    const glm::vec2 tap(14, 5);
    h.Tap(0, tap);  // Began in the next frame, Ended in the one after
    for (int i = 0; i < 3 && gun->_touchPos != tap; ++i) h.RunFrame();
    ASSERT_EQ(gun->_touchPos, tap);
    const std::int64_t ended = gun->lastUpdateFrame;
    h.RunFrames(60);

    bool sawTap = false, sawAutoAfter = false;
    for (const auto& s : gun->shots) {
        const double since = (s.frame - ended) * kFrame;
        if (s.frame < ended) continue;
        if (since < 0.4 - 1.5 * kFrame) {
            EXPECT_TRUE(s.tap) << "frame " << s.frame;
            EXPECT_EQ(s.at, tap);
            sawTap = true;
        } else if (since > 0.4 + 1.5 * kFrame) {
            EXPECT_FALSE(s.tap) << "frame " << s.frame;
            EXPECT_NEAR(s.at.y, AutoAim().y, 1e-5f);
            sawAutoAfter = true;
        }
    }
    EXPECT_TRUE(sawTap);
    EXPECT_TRUE(sawAutoAfter);
    EXPECT_FALSE(gun->isWaiting);
    EXPECT_EQ(gun->_touchPos, glm::vec2(Gun::kNoTouch, Gun::kNoTouch));
}

TEST_F(GunTest, TouchesOutsideTheZoneAndLaterFingersDoNotDirect) {
    gun->reloadSpeed = 20.0;
    h.RunFrames(30);
    // Left of gun x + 7: ignored, the gun keeps its automatic fire.
    gun->shots.clear();
    h.TouchDown(0, {6.9f, 3});
    h.RunFrames(30);
    for (const auto& s : gun->shots) EXPECT_FALSE(s.tap);
    h.TouchUp(0);
    h.RunFrames(2);

    // Two fingers held in the zone: the first in the touch list directs the gun.
    gun->shots.clear();
    h.TouchDown(0, {12, 2});
    h.TouchDown(1, {20, 6});
    h.RunFrames(30);
    ASSERT_FALSE(gun->shots.empty());
    for (const auto& s : gun->shots) EXPECT_EQ(s.at, glm::vec2(12, 2));
    EXPECT_EQ(gun->_touchPos, glm::vec2(12, 2));
}

TEST_F(GunTest, EmptyGridFiresNothingEvenWithATouchPending) {
    grid->enemies.clear();
    h.RunSeconds(1);
    h.TouchDown(0, {12, 3});
    h.RunSeconds(1);
    EXPECT_TRUE(gun->shots.empty());
    EXPECT_EQ(gun->state, Gun::State::Searching);
    EXPECT_TRUE(gun->isWaiting);
}

TEST_F(GunTest, DrivingFreezesTheGunAndItsTouchWindow) {
    h.RunFrames(30);
    h.Tap(0, {12, 3});
    h.RunFrames(6);
    const float waited = gun->waitAfterClick;
    ASSERT_TRUE(gun->isWaiting);
    controller->isDisableTouch = true;
    const std::size_t shots = gun->shots.size();
    h.RunSeconds(2);
    EXPECT_EQ(gun->shots.size(), shots);
    EXPECT_EQ(gun->waitAfterClick, waited);
    EXPECT_TRUE(gun->isWaiting);
    controller->isDisableTouch = false;
    h.RunSeconds(1);
    EXPECT_FALSE(gun->isWaiting);  // the count resumed and the window closed
    EXPECT_GT(gun->shots.size(), shots);
}

TEST_F(GunTest, MarkersWhileHeldAndOnceOnLift) {
    TemplateRegistry::Register("Tests/Marker", [](GameObject&) {});
    h.world().BeginBuild();
    auto* pool = GameObject::Create("MarkerPool")->AddComponent<ParticleTouchObjectPooler>();
    pool->pooledObject = LoadTemplate("Tests/Marker");
    pool->pooledAmount = 2;
    h.world().EndBuild();
    auto active = [&] {
        int n = 0;
        for (GameObject* o : pool->pooledObjects) n += o->activeSelf() ? 1 : 0;
        return n;
    };
    // 60 held frames: the 0.2 s countdown runs out about every 12 frames.
    h.TouchDown(0, {12, 3});
    h.RunFrames(61);
    EXPECT_GE(active(), 4);
    EXPECT_LE(active(), 5);
    const int held = active();
    h.TouchUp(0);
    h.RunFrames(1);
    EXPECT_EQ(active(), held + 1);
    TemplateRegistry::Unregister("Tests/Marker");
}

TEST_F(GunTest, StatisticsUpdateLoadSaveAndReset) {
    gun->UpdateStat(2.9, UpgradeType::Power);
    EXPECT_EQ(gun->power, 2);
    gun->UpdateStat(17.99, UpgradeType::BulletSpeed);
    EXPECT_EQ(gun->bulletSpeed, 17);
    gun->UpdateStat(2.35, UpgradeType::ReloadSpeed);
    EXPECT_EQ(gun->reloadSpeed, 2.35);
    gun->UpdateStat(99.0, UpgradeType::OfflineEarning);
    EXPECT_EQ(gun->power, 2);
    EXPECT_EQ(gun->bulletSpeed, 17);
    EXPECT_EQ(gun->reloadSpeed, 2.35);

    gun->SaveStats();
    gun->power = 0;
    gun->bulletSpeed = 0;
    gun->reloadSpeed = 0;
    gun->LoadStats();
    EXPECT_EQ(gun->power, 2);
    EXPECT_EQ(gun->bulletSpeed, 17);
    EXPECT_EQ(gun->reloadSpeed, 2.35);

    for (int resets : {2, 1, 3}) {
        gun->power = 9;
        gun->ResetStats(resets);
        EXPECT_EQ(gun->power, 1);
        EXPECT_EQ(gun->bulletSpeed, 15);
        EXPECT_EQ(gun->reloadSpeed, 2.0);
        EXPECT_EQ(controller->game.Gun_power(), 1);
        EXPECT_EQ(controller->game.Gun_bulletspeed(), 15);
        EXPECT_EQ(controller->game.Gun_reloadspeed(), 2.0);
    }
}

// Stats no gun can have (from a damaged save) would stall every level: each is brought back
// to its starting value with an error line, and the next save writes the sane value.
TEST_F(GunTest, ImpossibleSavedStatisticsArePulledBack) {
    struct Case {
        const char* power;
        const char* bulletSpeed;
        const char* reloadSpeed;
        int64_t powerAfter, bulletSpeedAfter;
        double reloadSpeedAfter;
        int errors;
    };
    const Case cases[] = {
        {"7", "20", "3.5", 7, 20, 3.5, 0},
        {"0", "20", "3.5", 1, 20, 3.5, 1},
        {"-5", "0", "0", 1, 15, 2.0, 3},
        {"9223372036854775807", "-1", "-0.5", 9223372036854775807, 15, 2.0, 2},
        {"7", "20", "NaN", 7, 20, 2.0, 1},  // no number: the store answers with the default
        // Slower than a shot every 100 s: 1e-40 is 0 in the cadence's single precision and
        // 1e-9 a shot every 30 years; either would stand the level still without a word.
        {"7", "20", "1e-300", 7, 20, 2.0, 1},
        {"7", "20", "1e-40", 7, 20, 2.0, 1},
        {"7", "20", "1e-9", 7, 20, 2.0, 1},
        {"7", "20", "0.01", 7, 20, 0.01, 0},
        {"7", "20", "0.1", 7, 20, 0.1, 0},      // a weak gun, but a gun
        {"7", "20", "1e300", 7, 20, 1e300, 0},  // fires every frame
        // Bullet speeds an upgrade can give are 15 to 29; the maps are made for those arcs.
        {"7", "29", "3.5", 7, 29, 3.5, 0},
        {"7", "15", "3.5", 7, 15, 3.5, 0},
        {"7", "14", "3.5", 7, 15, 3.5, 1},
        {"7", "30", "3.5", 7, 15, 3.5, 1},
        {"7", "9223372036854775807", "3.5", 7, 15, 3.5, 1},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetLong(PlayerPrefKey::KEY_TANK_POWER, std::stoll(c.power));
        PlayerPrefs::SetLong(PlayerPrefKey::KEY_TANK_BULLETSPEED, std::stoll(c.bulletSpeed));
        PlayerPrefs::SetString(PlayerPrefKey::KEY_TANK_RELOADSPEED, c.reloadSpeed);
        LogCapture log;
        gun->LoadStats();
        EXPECT_EQ(gun->power, c.powerAfter) << c.power;
        EXPECT_EQ(gun->bulletSpeed, c.bulletSpeedAfter) << c.bulletSpeed;
        EXPECT_EQ(gun->reloadSpeed, c.reloadSpeedAfter) << c.reloadSpeed;
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors) << c.power << " " << c.bulletSpeed << " " << c.reloadSpeed;
        gun->SaveStats();
        EXPECT_EQ(controller->game.Gun_power(), c.powerAfter);
        EXPECT_EQ(controller->game.Gun_bulletspeed(), c.bulletSpeedAfter);
        EXPECT_EQ(controller->game.Gun_reloadspeed(), c.reloadSpeedAfter);
    }
    // A bought value beyond 64 bits stops at the limit.
    gun->UpdateStat(1e30, UpgradeType::Power);
    EXPECT_EQ(gun->power, std::numeric_limits<int64_t>::max());
}

TEST_F(GunTest, StatisticsWithoutAControllerAreLeftAlone) {
    h.world().Destroy(&controller->gameObject());
    h.RunFrames(1);
    ASSERT_EQ(GameController::instance, nullptr);
    gun->power = 7;
    LogCapture log;
    gun->LoadStats();
    gun->SaveStats();
    EXPECT_EQ(gun->power, 7);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("GameController not found!!!"));
}

TEST_F(GunTest, ClearAllTouchKeepsThePoint) {
    h.RunFrames(30);
    h.Tap(0, {12, 3});
    h.RunFrames(3);
    gun->ClearAllTouch();
    EXPECT_FALSE(gun->isWaiting);
    EXPECT_EQ(gun->waitAfterClick, 0.0f);
    EXPECT_EQ(gun->_touchPos, glm::vec2(12, 3));
}

}  // namespace
