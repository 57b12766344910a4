// The whole game step of the real main scene, headless (no drawing):
//  - BM_HeaviestSceneFrame: the heaviest scene (bench/support/HeaviestScene.h): time per frame
//    (mean from the benchmark, worst as a counter) and heap allocations per frame in steady play;
//  - BM_GameStepVsBareBox2D: the same scene, each game step beside one step of a bare Box2D
//    world holding a copy of the same bodies (shapes, poses, speeds; every shell, which the game
//    keeps out of Box2D, a body of its own, moved on by SetTransform as far as the game moved it;
//    no listener), in one process: the game's time per physics step over the bare step's;
//  - BM_IdleFastForward: ten minutes of idle play as fast as it runs, from a first start and
//    mid-game (level 120, power 100,000, reload speed 150): game seconds per wall second.
//
// Numbers before and after the work on each row are in docs/ARCHITECTURE.md (Performance).
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "flow/GameController.h"
#include "grid/DynamicGrid.h"
#include "platform/object/EngineModule.h"
#include "platform/frame/Log.h"
#include "platform/object/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/object/Transform.h"
#include "support/TestHarness.h"
#include "scenes/MainGameScene.h"

#include <stdlib.h>

#include "AllocationCounter.h"
#include "HeaviestScene.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point t0, Clock::time_point t1) {
    return std::chrono::duration<double, std::micro>(t1 - t0).count();
}

void BM_HeaviestSceneFrame(benchmark::State& state) {
    const char* error = nullptr;
    auto h = MakeHeaviestScene(nullptr, &error);
    if (!h) {
        state.SkipWithError(error);
        return;
    }
    const long long before = AllocationCount();
    std::int64_t frames = 0;
    double worst = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        h->RunFrame();
        worst = std::max(worst, Micros(t0, Clock::now()));
        ++frames;
    }
    const long long allocs = AllocationCount() - before;
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(frames));
    state.counters["worst_us"] = worst;
    state.counters["blocks"] = static_cast<double>(DynamicGrid::instance->enemies.size());
    EndHeaviestScene();
}
BENCHMARK(BM_HeaviestSceneFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Counts the physics steps of the engine.
class StepCounter : public EngineModule {
public:
    long long steps = 0;
    void AfterFixedUpdate(float) override { ++steps; }
};

// Shells: the circles of bodies the game moves itself, which the physics module sweeps outside
// Box2D. Keyed by the collider's id, with the centre and the radius.
struct ShellPose {
    b2Vec2 centre;
    float radius;
};
using ShellPoses = std::unordered_map<uint32_t, ShellPose>;
void ShellsOf(ShellPoses& out) {
    out.clear();
    for (CircleCollider2D* c : World::Current()->FindComponents<CircleCollider2D>()) {
        const Rigidbody2D* rb = c->attachedRigidbody();
        if (!rb || !rb->movedByGame() || !c->IsInWorld()) continue;
        const glm::vec3 p = c->transform().position();
        const glm::vec3 s = c->transform().lossyScale();
        out[c->id()] = ShellPose{b2Vec2(p.x, p.y), c->radius() * std::max(std::fabs(s.x), std::fabs(s.y))};
    }
}

// A bare Box2D world with a copy of every body and fixture of `from`, and the shells, as a
// program written straight on Box2D would hold them: every shell a dynamic body of its own
// (`shells` gets them).
void CopyWorld(b2World& from, const ShellPoses& poses, b2World& to, std::vector<std::pair<uint32_t, b2Body*>>& shells) {
    shells.clear();
    auto copyFixture = [](b2Body* body, const b2Fixture* f, const b2Shape* shape) {
        b2FixtureDef fd;
        fd.shape = shape;
        fd.isSensor = f->IsSensor();
        fd.density = f->GetDensity();
        fd.friction = f->GetFriction();
        fd.filter = f->GetFilterData();
        body->CreateFixture(&fd);
    };
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.gravityScale = b->GetGravityScale();
        def.fixedRotation = b->IsFixedRotation();
        def.awake = b->IsAwake();
        def.enabled = b->IsEnabled();
        def.linearDamping = b->GetLinearDamping();
        b2Body* copy = nullptr;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            if (!copy) copy = to.CreateBody(&def);
            copyFixture(copy, f, f->GetShape());
        }
        if (!copy && !b->GetFixtureList()) copy = to.CreateBody(&def);
        if (copy && def.type == b2_dynamicBody && b->GetFixtureList()) {
            b2MassData md;
            b->GetMassData(&md);
            copy->SetMassData(&md);
        }
    }
    for (const auto& [key, pose] : poses) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.gravityScale = 0.0f;
        def.position = pose.centre;
        b2Body* shell = to.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = pose.radius;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.isSensor = true;
        fd.density = 0.0f;
        shell->CreateFixture(&fd);
        shells.emplace_back(key, shell);
    }
}

void BM_GameStepVsBareBox2D(benchmark::State& state) {
    const char* error = nullptr;
    auto h = MakeHeaviestScene(nullptr, &error);
    if (!h) {
        state.SkipWithError(error);
        return;
    }
    auto* counter = static_cast<StepCounter*>(&h->engine().AddModule(std::make_unique<StepCounter>()));
    b2World& world = PhysicsModule::Find()->world().World();
    double game = 0.0, bare = 0.0;
    long long bareSteps = 0;
    int bodies = 0;
    ShellPoses before, after;
    std::vector<std::pair<uint32_t, b2Body*>> shells;
    for (auto _ : state) {
        const long long steps = counter->steps;
        state.PauseTiming();
        ShellsOf(before);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        h->RunFrame();
        game += Micros(t0, Clock::now());
        state.PauseTiming();
        if (counter->steps > steps) {
            // The bare program does what the game's world did in its last step: the shells move
            // on as far as they moved in it, then one step.
            ShellsOf(after);
            const double n = static_cast<double>(counter->steps - steps);
            b2World copy(world.GetGravity());
            copy.SetContinuousPhysics(world.GetContinuousPhysics());
            CopyWorld(world, before, copy, shells);
            copy.Step(0.02f, 8, 3);  // makes the contacts, as the game's world has them
            const auto t1 = Clock::now();
            for (auto& [key, body] : shells) {
                auto was = before.find(key);
                auto is = after.find(key);
                if (was == before.end() || is == after.end()) continue;
                const b2Vec2 now = is->second.centre;
                const b2Vec2 step = (1.0f / static_cast<float>(n)) * (now - was->second.centre);
                body->SetTransform(now + step, 0.0f);
                body->SetAwake(true);
            }
            copy.Step(0.02f, 8, 3);
            bare += Micros(t1, Clock::now());
            ++bareSteps;
            bodies = copy.GetBodyCount();
        }
        state.ResumeTiming();
    }
    const double gameSteps = static_cast<double>(counter->steps);
    const double gamePer = gameSteps > 0 ? game / gameSteps : 0.0;
    const double barePer = bareSteps > 0 ? bare / static_cast<double>(bareSteps) : 0.0;
    state.counters["game_us_per_step"] = gamePer;
    state.counters["bare_us_per_step"] = barePer;
    state.counters["ratio"] = barePer > 0 ? gamePer / barePer : 0.0;
    state.counters["bare_bodies"] = bodies;
    EndHeaviestScene();
}
BENCHMARK(BM_GameStepVsBareBox2D)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// Arg 0: a first start; arg 1: mid-game (the save of a player at level 120).
void BM_IdleFastForward(benchmark::State& state) {
    Log::SetQuiet(true);
    RegisterMainGameScene();
    constexpr double kGameSeconds = 600.0;
    for (auto _ : state) {
        TestHarness::Options o;
        o.scene = kMainGameSceneName;
        o.seed = 1;
        std::string pattern = (std::filesystem::temp_directory_path() / "ib_bench_ff_XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            state.SkipWithError("no temporary folder");
            return;
        }
        const std::filesystem::path dir = pattern;
        if (state.range(0) == 1) {
            std::ofstream(dir / "prefs.txt") << "KEY_LEVEL : 120 : System.Int32 ; KEY_TANK_POWER : 100000 : "
                                                "System.Int64 ; KEY_TANK_RELOADSPEED : 150 : System.String";
        }
        o.dataDir = dir;
        auto h = std::make_unique<TestHarness>(std::move(o));
        const auto t0 = Clock::now();
        h->RunSeconds(kGameSeconds);
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(wall);
        state.counters["game_s_per_wall_s"] = kGameSeconds / wall;
        state.counters["level_reached"] = GameController::instance->currentLevel;
        state.counters["coins"] = static_cast<double>(GameController::instance->coin);
        h.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
}
BENCHMARK(BM_IdleFastForward)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("mid_game")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
