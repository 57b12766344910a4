#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include <glm/glm.hpp>

class Collider2D;

// The result of a ray cast: the collider hit (null for none), where, and how far.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float distance = 0.0f;
    explicit operator bool() const { return collider != nullptr; }
};

// The physics queries and settings of the running engine.
class Physics2D {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    // A mask of the given layers (0..31).
    static uint32_t Mask(std::initializer_list<int> layers);

    // Every collider that overlaps the circle, in the order the physics engine reports them.
    static std::vector<Collider2D*> OverlapCircleAll(const glm::vec2& center, float radius,
                                                     uint32_t layerMask = kAllLayers);
    // The same into a vector kept by the caller (cleared first), to allocate nothing.
    static void OverlapCircleAll(const glm::vec2& center, float radius, uint32_t layerMask,
                                 std::vector<Collider2D*>& out);

    // The first collider along the ray within `distance`, among the layers of the mask.
    static RaycastHit2D Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance,
                                uint32_t layerMask = kAllLayers);

    static glm::vec2 gravity();
    static void SetGravity(const glm::vec2& g);
    // Whether colliders on layers a and b meet (both ways); all meet by default.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
};
