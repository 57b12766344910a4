#pragma once

#include <cstdint>

#include <glm/glm.hpp>

// The labels that float up from a block, taken from the coin-label pool (without a pool, or with
// it used up, nothing shows): coins flying to the counter, and damage rising and fading.
class FloatingLabels {
public:
    // landed runs when the coins reach the counter. A plain function, so that the tween's
    // callback stays within its inline storage.
    static void CoinFly(const glm::vec3& from, const glm::vec3& to, int64_t value, void (*landed)());
    // position: the block hit; the label starts within a cell's width of it, at random.
    static void DamageFly(const glm::vec3& position, int64_t value);
};
