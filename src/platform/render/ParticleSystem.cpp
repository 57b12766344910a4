#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/RendererModule.h"
#include "platform/render/TextureCache.h"
#include "platform/frame/Time.h"
#include "platform/object/Transform.h"

namespace {
Uint8 To8(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

template <class F>
void Descend(const Transform& t, F& f) {
    for (Transform* c : t.children()) {
        GameObject& go = c->gameObject();
        if (!go.activeInHierarchy()) continue;
        for (std::size_t i = 0; i < go.componentCount(); ++i) {
            if (auto* ps = dynamic_cast<ParticleSystem*>(go.GetComponentAt(i))) f(*ps);
        }
        Descend(*c, f);
    }
}
}  // namespace

Color ColorOverLifetime::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().t) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].t) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float u = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1.0f;
            return {a.color.r + (b.color.r - a.color.r) * u, a.color.g + (b.color.g - a.color.g) * u,
                    a.color.b + (b.color.b - a.color.b) * u, a.color.a + (b.color.a - a.color.a) * u};
        }
    }
    return keys.back().color;
}

ParticleSystem::ParticleSystem() {
    if (RendererModule* m = RendererModule::Current()) rng_.Seed(m->NextEffectSeed());
    seeded_ = true;
}

template <class F>
void ParticleSystem::ForEachChild(F f) const {
    Descend(transform(), f);
}

void ParticleSystem::Play(bool withChildren) {
    if (!playing_ || !emitting_) {
        time_ = 0.0f;
        emitDebt_ = 0.0f;
        nextBurst_ = 0;
    }
    playing_ = emitting_ = true;
    if (withChildren) ForEachChild([](ParticleSystem& p) { p.Play(false); });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
    if (particles_.empty()) playing_ = false;
    if (withChildren) ForEachChild([clear](ParticleSystem& p) { p.Stop(false, clear); });
}

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    if (!emitting_) playing_ = false;
    if (withChildren) ForEachChild([](ParticleSystem& p) { p.Clear(false); });
}

int ParticleSystem::ParticleCount(bool withChildren) const {
    int n = particleCount();
    if (withChildren) ForEachChild([&n](ParticleSystem& p) { n += p.particleCount(); });
    return n;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = emitting_ || !particles_.empty();
    if (withChildren && !alive) ForEachChild([&alive](ParticleSystem& p) { alive = alive || p.IsAlive(false); });
    return alive;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Like a pooled effect being handed out: it starts over.
    if (playOnAwake) {
        particles_.clear();
        playing_ = emitting_ = false;
        Play(false);
    }
}

void ParticleSystem::SpawnOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    float dirDeg = shapeDirection;
    glm::vec2 origin(0.0f);
    switch (shape) {
        case Shape::Point: dirDeg = rng_.Range(0.0f, 360.0f); break;
        case Shape::Circle: {
            dirDeg = rng_.Range(0.0f, 360.0f);
            float r = shapeRadius * std::sqrt(rng_.Value());
            origin = glm::vec2(std::cos(glm::radians(dirDeg)), std::sin(glm::radians(dirDeg))) * r;
            break;
        }
        case Shape::Cone:
            dirDeg = shapeDirection + rng_.Range(-shapeAngle, shapeAngle);
            origin = glm::vec2(rng_.Range(-shapeRadius, shapeRadius), 0.0f);
            {
                float a = glm::radians(shapeDirection - 90.0f);
                origin = glm::vec2(origin.x * std::cos(a), origin.x * std::sin(a));
            }
            break;
    }
    // The shape turns with the object.
    float objAngle = transform().eulerAngles().z;
    float a = glm::radians(dirDeg + objAngle);
    float ca = std::cos(glm::radians(objAngle)), sa = std::sin(glm::radians(objAngle));
    origin = {origin.x * ca - origin.y * sa, origin.x * sa + origin.y * ca};
    float speed = rng_.Range(startSpeed.x, startSpeed.y);
    p.vel = glm::vec2(std::cos(a), std::sin(a)) * speed;
    p.pos = worldSpace ? glm::vec2(transform().position()) + origin : origin;
    p.life = std::max(0.01f, rng_.Range(startLifetime.x, startLifetime.y));
    p.age = 0.0f;
    p.size = rng_.Range(startSize.x, startSize.y);
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    // Room grows with what is alive, never past the cap: most effects live far below
    // maxParticles, and a hundred pooled effects each holding room for their cap held megabytes.
    const size_t cap = static_cast<size_t>(std::max(0, maxParticles));
    const size_t want = std::min(cap, particles_.size() + static_cast<size_t>(std::max(0, count)));
    if (want > particles_.capacity()) particles_.reserve(std::min(cap, std::max(want, 2 * particles_.capacity())));
    for (int i = 0; i < count; ++i) SpawnOne();
    if (count > 0) playing_ = true;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // Age what lives; where it is comes from its age when asked.
    size_t w = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) continue;
        if (w != i) particles_[w] = p;
        ++w;
    }
    particles_.resize(w);
    if (emitting_) {
        float t0 = time_;
        time_ += dt;
        // Bursts whose time has come.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= std::min(time_, duration)) {
            Emit(bursts[nextBurst_].count);
            ++nextBurst_;
        }
        float emitEnd = std::min(time_, duration);
        if (emitEnd > t0 && rateOverTime > 0.0f) {
            emitDebt_ += (emitEnd - t0) * rateOverTime;
            int n = static_cast<int>(emitDebt_);
            emitDebt_ -= n;
            Emit(n);
        }
        if (time_ >= duration) {
            if (looping) {
                time_ = std::fmod(time_, std::max(0.001f, duration));
                nextBurst_ = 0;
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

glm::vec2 ParticleSystem::PositionOf(const Particle& p) const {
    const glm::vec2 g(0.0f, -9.81f * gravityModifier);
    return p.pos + p.vel * p.age + 0.5f * g * (p.age * p.age);
}

bool ParticleSystem::WorldBounds(glm::vec2* min, glm::vec2* max) {
    if (particles_.empty()) return false;
    glm::vec2 offset = worldSpace ? glm::vec2(0.0f) : glm::vec2(transform().position());
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const auto& p : particles_) {
        const glm::vec2 pos = PositionOf(p);
        lo = glm::min(lo, pos - glm::vec2(p.size));
        hi = glm::max(hi, pos + glm::vec2(p.size));
    }
    *min = lo + offset;
    *max = hi + offset;
    return true;
}

void ParticleSystem::Draw(RenderContext& ctx) {
    if (particles_.empty()) return;
    SDL_Texture* tex = ctx.softDot;
    if (sprite && !sprite->file.empty()) {
        float px = startSize.y * ctx.ppu;
        if (SDL_Texture* t = ctx.textures->Get(sprite->file.native(), px, px).texture) tex = t;
    }
    glm::vec2 offset = worldSpace ? glm::vec2(0.0f) : glm::vec2(transform().position());
    DrawOrder order = Order();
    for (const auto& p : particles_) {
        float t = p.age / p.life;
        float s = p.size * (sizeOverLifetime.x + (sizeOverLifetime.y - sizeOverLifetime.x) * t) * 0.5f;
        Color c = Mul(p.color, colorOverLifetime.Evaluate(t));
        if (c.a <= 0.0f || s <= 0.0f) continue;
        glm::vec2 pos = PositionOf(p) + offset;
        if (pos.x + s < ctx.viewMin.x || pos.x - s > ctx.viewMax.x || pos.y + s < ctx.viewMin.y ||
            pos.y - s > ctx.viewMax.y) {
            continue;
        }
        const SDL_FPoint q[4] = {ctx.ToScreen(pos + glm::vec2(-s, s)), ctx.ToScreen(pos + glm::vec2(s, s)),
                                 ctx.ToScreen(pos + glm::vec2(s, -s)), ctx.ToScreen(pos + glm::vec2(-s, -s))};
        ctx.draw->Quad(tex, q, 0, 0, 1, 1, SDL_Color{To8(c.r), To8(c.g), To8(c.b), To8(c.a)}, order);
    }
}
