// One physics step of a busy scene: 100 boxes resting in stacks and 300
// sensors moved by the game through them (trigger events included): as
// ordinary dynamic bodies in Box2D (argument 0), and as bodies moved by the
// game, swept outside Box2D as the shells are (argument 1).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include <unistd.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/object/Transform.h"

namespace {

// The second field of statm is the resident set in pages, so it is multiplied by the page size and
// scaled to MiB. If the file can't be opened or parsed, the result is 0.
double RssMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

class Hits : public Component {
public:
    // Static, so the 300 sensors add to one total.
    static inline long enters = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++enters; }
};

void BM_PhysicsStep(benchmark::State& state) {
    Engine engine(EngineConfig{});
    Hits::enters = 0;
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0, -1, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({60, 2});
    for (int i = 0; i < 100; ++i) {
        GameObject* b = GameObject::Create("Block");
        b->transform().SetPosition({-9.0f + (i % 10) * 2.0f, 0.5f + (i / 10) * 1.0f, 0});
        b->AddComponent<Rigidbody2D>()->SetGravityScale(3.0f);
        b->AddComponent<BoxCollider2D>();
    }
    std::vector<GameObject*> sensors;
    for (int i = 0; i < 300; ++i) {
        GameObject* s = GameObject::Create("Shell");
        s->transform().SetPosition({-12.0f + (i % 30) * 0.8f, 1.0f + (i / 30) * 1.0f, 0});
        auto* rb = s->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0.0f);
        rb->SetMovedByGame(state.range(0) != 0);
        auto* c = s->AddComponent<CircleCollider2D>();
        c->SetRadius(0.15f);
        c->SetIsTrigger(true);
        s->AddComponent<Hits>();
        sensors.push_back(s);
    }
    for (int i = 0; i < 120; ++i) engine.Step(1.0 / 60.0);  // the stacks settle
    PhysicsModule* m = PhysicsModule::Find();
    int step = 0;
    for (auto _ : state) {
        // The game moves its shells in FixedUpdate; they sweep back and forth through the stacks.
        float dx = (step / 100) % 2 ? -0.1f : 0.1f;
        for (GameObject* s : sensors) {
            glm::vec3 p = s->transform().position();
            s->transform().SetPosition({p.x + dx, p.y, p.z});
        }
        m->AfterFixedUpdate(0.02f);
        ++step;
    }
    state.counters["bodies"] = m->BodyCount();
    state.counters["touching_pairs"] = m->TouchingPairs();
    state.counters["enters_per_step"] = static_cast<double>(Hits::enters) / std::max(1, step);
    state.counters["rss_mb"] = RssMb();
}
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
