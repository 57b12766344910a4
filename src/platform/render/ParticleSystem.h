#pragma once

#include <memory>
#include <vector>

#include "platform/frame/Color.h"
#include "platform/frame/RandomGenerator.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

// A colour that changes over a particle's life: keys at times 0..1.
struct ColorOverLifetime {
    struct Key {
        float t;
        Color color;
    };
    std::vector<Key> keys;  // empty: no change
    Color Evaluate(float t) const;
};

// A particle effect: emits over time and in bursts for `duration` seconds
// (again and again when looping), each particle with a lifetime, speed, size
// and colour drawn from its ranges, moving under a share of gravity, fading
// through its colour over life. Simulated on game time in Update whether or
// not anything is drawn, with a random generator of its own (seeded in
// creation order), so runs are repeatable. Play, Stop and the particle counts
// act on the child systems too unless told otherwise.
class ParticleSystem : public Renderer {
public:
    struct Burst {
        float time;
        int count;
    };
    enum class Shape { Point, Circle, Cone };

    // Settings (change them before Play).
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    glm::vec2 startLifetime{1.0f, 1.0f};  // min, max
    glm::vec2 startSpeed{1.0f, 2.0f};
    glm::vec2 startSize{0.2f, 0.3f};
    Color startColor = Color::White();
    float gravityModifier = 0.0f;
    int maxParticles = 500;
    bool worldSpace = true;
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;
    Shape shape = Shape::Cone;
    float shapeRadius = 0.1f;
    float shapeAngle = 25.0f;      // cone half-angle, degrees
    float shapeDirection = 90.0f;  // cone axis, degrees from +x (up)
    ColorOverLifetime colorOverLifetime;
    glm::vec2 sizeOverLifetime{1.0f, 1.0f};  // size factor at birth and at death
    std::shared_ptr<Sprite> sprite;          // null: a soft round dot

    ParticleSystem();

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once (also while stopped).
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Live particles of this system, or of it and its children.
    int particleCount() const { return static_cast<int>(particles_.size()); }
    int ParticleCount(bool withChildren = true) const;
    // Particles this system has room for without allocating (tests and memory notes watch it).
    int particleRoom() const { return static_cast<int>(particles_.capacity()); }
    // Emitting or with live particles (children included unless told otherwise).
    bool IsAlive(bool withChildren = true) const;

    void OnEnable() override;
    void Update() override;
    // Advances the effect by `dt` seconds (Update does this with the frame time).
    void Simulate(float dt);

    void Draw(RenderContext& ctx) override;
    bool WorldBounds(glm::vec2* min, glm::vec2* max) override;

private:
    // Where and how fast it was born: where it is follows from its age (so a frame not drawn
    // only ages it).
    struct Particle {
        glm::vec2 pos, vel;
        float age, life, size;
        Color color;
    };
    glm::vec2 PositionOf(const Particle& p) const;
    void SpawnOne();
    template <class F>
    void ForEachChild(F f) const;

    std::vector<Particle> particles_;
    RandomGenerator rng_;
    bool seeded_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    size_t nextBurst_ = 0;
};
