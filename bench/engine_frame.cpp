// One frame of the engine core under load: 2,000 updating components, 500 waiting routines and
// 500 running tweens. A counting allocator checks that steady frames allocate nothing.

#include <benchmark/benchmark.h>

#include "platform/object/Component.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/frame/Time.h"
#include "platform/tween/Tweens.h"

#include "AllocationCounter.h"

namespace {

// A little work per frame, like a block or a bullet does.
class Drifter : public Component {
public:
    float phase = 0.0f;
    void Update() override {
        phase += Time::deltaTime();
        if (phase > 1.0f) phase -= 1.0f;
        glm::vec3 p = transform().localPosition();
        p.x += 0.001f * (phase - 0.5f);
        transform().SetLocalPosition(p);
    }
};

class Waiter : public Component {
public:
    int wakes = 0;
    void Start() override { StartCoroutine(Loop()); }
    Routine Loop() {
        // Staggered waits, so a few routines resume in every frame.
        const double wait = 0.2 + 0.001 * double(reinterpret_cast<std::uintptr_t>(this) % 300);
        while (true) {
            co_await Wait(wait);
            ++wakes;
        }
    }
};

void BM_EngineFrame(benchmark::State& state) {
    Engine engine;
    GameObject* root = GameObject::Create("root");
    for (int i = 0; i < 2000; ++i) {
        GameObject* o = GameObject::Create("o", root);
        o->transform().SetLocalPosition({float(i % 50), float(i / 50), 0});
        o->AddComponent<Drifter>();
        if (i < 500) {
            o->AddComponent<Waiter>();
            Tweens::LocalMoveY(*o, float(i / 50) + 1.0f, 0.5f + 0.001f * float(i))
                .SetLoops(-1, LoopType::Yoyo)
                .SetEase(Ease::InOutSine);
        }
    }
    for (int i = 0; i < 240; ++i) engine.Step(HeadlessRunner::kFrameTime);  // warm up

    const long long before = AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        engine.Step(HeadlessRunner::kFrameTime);
        ++frames;
    }
    const long long allocations = AllocationCount() - before;
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
    state.counters["routines"] = double(engine.routines().activeCount());
    state.counters["tweens"] = double(Tweens::activeCount());
    if (allocations != 0) state.SkipWithError("steady frames allocated memory");
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
