// Headless software rendering of a busy frame: 300 sprites, 50 text labels
// and about 500 live particles, drawn through the batched draw list.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/render/Camera.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/RendererModule.h"
#include "platform/render/Resources.h"
#include "platform/frame/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TextureCache.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"

namespace {

// The second field of statm is the resident set in pages, so it is scaled by the page size: 25600
// pages of 4096 bytes give 100 MB. The result is 0 when the file can't be opened or parsed.
double RssMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The scene is built and warmed up before the timed loop, so an iteration costs five label
// changes, one engine step and one drawn frame.
void BM_RenderBusyFrame(benchmark::State& state) {
    Screen::SetSize(1280, 720);
    Engine engine(EngineConfig{});
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(9.0f);

    auto crate = Resources::LoadSprite("Demo/crate");
    auto ball = Resources::LoadSprite("Demo/ball");
    for (int i = 0; i < 300; ++i) {
        GameObject* o = GameObject::Create("Sprite");
        // Thirty columns by ten rows: sprite 0 sits at (-15, -8) and sprite 299 at (14, 6.4).
        o->transform().SetPosition({-15.0f + (i % 30) * 1.0f, -8.0f + (i / 30) * 1.6f, 0.0f});
        // Arg 1: every sprite turned (the slow path of the software renderer); 0: upright, as blocks are.
        if (state.range(0)) o->transform().SetLocalEulerAngles({0, 0, static_cast<float>(i * 7 % 360)});
        auto* sr = o->AddComponent<SpriteRenderer>();
        // Every third sprite is a ball, so neighbours differ in texture, and the sorting orders 0
        // to 3 below interleave them further.
        sr->SetSprite(i % 3 ? crate : ball);
        sr->SetColor(Color(1.0f, 0.6f + 0.4f * (i % 5) / 4.0f, 0.8f, 0.9f));
        sr->SetSortingOrder(i % 4);
    }
    // Kept so the timed loop can change texts without searching; its modulo 50 must match the
    // number of labels made here.
    std::vector<TextMesh*> labels;
    for (int i = 0; i < 50; ++i) {
        GameObject* o = GameObject::Create("Label");
        o->transform().SetPosition({-14.0f + (i % 10) * 3.0f, -7.5f + (i / 10) * 3.2f, -1.0f});
        auto* t = o->AddComponent<TextMesh>();
        t->SetCharacterSize(0.05f);
        t->SetFontSize(100);
        t->SetAnchor(TextAnchor::MiddleCenter);
        t->SetText(std::to_string(1000 + i * 37) + "K");
        t->SetSortingOrder(10);
        labels.push_back(t);
    }
    for (int i = 0; i < 5; ++i) {
        GameObject* o = GameObject::Create("Effect");
        o->transform().SetPosition({-10.0f + i * 5.0f, 0.0f, -2.0f});
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->looping = true;
        ps->duration = 1.0f;
        ps->rateOverTime = 100.0f;  // 100 a second living a second: about 100 each
        ps->startLifetime = {1.0f, 1.0f};
        // Twice the expected population, so the cap does not cut the emission.
        ps->maxParticles = 200;
        ps->SetSortingOrder(20);
    }
    RendererModule* r = RendererModule::Current();
    // Warm up: every texture, glyph and particle count reached once.
    for (int i = 0; i < 90; ++i) {
        // Ninety steps of 1/60 s cover 1.5 s, longer than the one-second particle lifetime, so
        // births and deaths balance before timing starts.
        engine.Step(1.0 / 60.0);
        r->DrawFrame();
    }
    // Taken after the warm-up, so new_textures counts just the textures created during the timed
    // frames.
    int textures = r->textures()->TexturesCreated();
    // Also picks the labels to change: frame 0 takes labels 0 to 4, frame 9 takes 45 to 49, and
    // frame 10 starts over.
    int frame = 0;
    for (auto _ : state) {
        // A few labels change per frame, as block numbers do under fire.
        for (int k = 0; k < 5; ++k) labels[(frame * 5 + k) % 50]->SetText(std::to_string(frame * 13 + k) + "K");
        engine.Step(1.0 / 60.0);
        r->DrawFrame();
        ++frame;
    }
    int particles = 0;
    for (auto* ps : engine.world().FindComponents<ParticleSystem>()) particles += ps->particleCount();
    state.counters["particles"] = particles;
    // Draw calls and triangles are read once after the loop, so they are a sample and not an
    // average over the iterations.
    state.counters["draw_calls"] = r->draw()->LastDrawCalls();
    state.counters["triangles"] = r->draw()->LastTriangles();
    state.counters["new_textures"] = r->textures()->TexturesCreated() - textures;
    state.counters["rss_mb"] = RssMb();
}
// Gives two rows, turned:0 and turned:1, whose difference is the cost of rotation.
BENCHMARK(BM_RenderBusyFrame)->Arg(0)->Arg(1)->ArgName("turned")->Unit(benchmark::kMillisecond);

}  // namespace
