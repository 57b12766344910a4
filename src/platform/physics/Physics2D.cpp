#include "platform/physics/Physics2D.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsModule.h"

uint32_t Physics2D::Mask(std::initializer_list<int> layers) {
    uint32_t m = 0;
    for (int l : layers) {
        if (l >= 0 && l < 32) m |= 1u << l;
    }
    return m;
}

void Physics2D::OverlapCircleAll(const glm::vec2& center, float radius, uint32_t layerMask,
                                 std::vector<Collider2D*>& out) {
    out.clear();
    PhysicsModule* m = PhysicsModule::Current();
    if (!m) return;
    m->Sync();
    static thread_local std::vector<const PhysicsShapeTag*> tags;
    tags.clear();
    m->world().OverlapCircle(b2Vec2(center.x, center.y), radius, layerMask, tags);
    for (const PhysicsShapeTag* t : tags) {
        if (Collider2D* c = m->ColliderById(t->id)) out.push_back(c);
    }
    m->OverlapCarried(b2Vec2(center.x, center.y), radius, layerMask, out);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const glm::vec2& center, float radius, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    OverlapCircleAll(center, radius, layerMask, out);
    return out;
}

RaycastHit2D Physics2D::Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance,
                                uint32_t layerMask) {
    RaycastHit2D result;
    PhysicsModule* m = PhysicsModule::Current();
    if (!m) return result;
    m->Sync();
    PhysicsWorld::RayHit hit;
    const b2Vec2 from(origin.x, origin.y), dir(direction.x, direction.y);
    Collider2D* carried = nullptr;
    const bool inBox2D = m->world().RayCast(from, dir, distance, layerMask, &hit);
    if (!m->RayCastCarried(from, dir, distance, layerMask, hit, carried) && !inBox2D) return result;
    result.collider = carried ? carried : m->ColliderById(hit.tag->id);
    result.point = {hit.point.x, hit.point.y};
    result.normal = {hit.normal.x, hit.normal.y};
    result.distance = hit.distance;
    return result;
}

glm::vec2 Physics2D::gravity() {
    PhysicsModule* m = PhysicsModule::Current();
    if (!m) return {0.0f, -9.81f};
    b2Vec2 g = m->world().Gravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(const glm::vec2& g) {
    if (PhysicsModule* m = PhysicsModule::Current()) m->world().SetGravity(b2Vec2(g.x, g.y));
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsModule* m = PhysicsModule::Current()) m->world().SetLayerCollision(a, b, !ignore);
}
