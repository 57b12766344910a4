#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "weapons/Projectile.h"

// The beam emitter of item 7. While it fires it casts a ray straight down and, while the ray
// rests on a block, deals a tick every 0.08 s of time on blocks.
class Item7Projectile : public Projectile {
public:
    uint32_t whatToHit = 0;               // layers the beam can hit
    // Parts of its own object, gone only with it: plain pointers.
    GameObject* particleStart = nullptr;  // effect at the emitter (first child)
    GameObject* particleHit = nullptr;    // effect where the beam ends (second child)
    bool isShotLaser = false;
    float waitTime = 0.0f;  // until the next tick; carried over to the emitter's next use

    static constexpr float kRange = 100.0f;
    static constexpr float kTickInterval = 0.08f;

    void StartShot();
    void StopShot();
    void ShotRay(glm::vec2 origin, glm::vec2 direction);

    void Start() override;
    void Update() override;
};
