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

    // At most this many labels of a kind show at once; labels of a kind that start within
    // kMergeSeconds of each other and kMergeDistance of the same place are one label showing
    // their sum, and so is a label past the cap and the newest label of its kind.
    static constexpr int kMaxDamageLabels = 10;
    static constexpr int kMaxCoinLabels = 8;
    static constexpr double kMergeSeconds = 0.25;
    static constexpr float kMergeDistance = 1.0f;
    // Half a label's height: a rising label ends this far under the top bar at the highest.
    static constexpr float kDamageHalfHeight = 0.3f;
    static constexpr float kCoinHalfHeight = 0.5f;
    // Draw orders of the labels: a damage label over the blocks (10) and under their numbers
    // (12), so it never hides one; coins over everything of the field.
    static constexpr int kDamageOrder = 11;
    static constexpr int kCoinOrder = 30;
};
