#pragma once

#include <glm/glm.hpp>

#include "platform/object/Component.h"
#include "platform/physics/PhysicsWorld.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;
class PhysicsModule;
class Rigidbody2D;

// A 2D collider: solid, or a trigger that reports OnTriggerEnter2D/Stay2D/Exit2D
// to the components of both objects after each physics step. It belongs to the
// object's Rigidbody2D, or to the nearest ancestor's one; without any it is
// static and follows its transform when that moves. Its physics layer is the
// object's layer.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    const glm::vec2& offset() const { return offset_; }
    void SetOffset(const glm::vec2& offset);
    float friction() const { return friction_; }
    void SetFriction(float f);
    float density() const { return density_; }
    void SetDensity(float d);

    // The body this collider moves with (null for a static collider).
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    // Whether the collider is in the physics world now.
    bool IsInWorld() const { return fixture_ != nullptr || carriedIndex_ >= 0; }
    // Whether the point (world x, y) lies inside the collider.
    bool OverlapPoint(const glm::vec2& point) const;

    void OnEnable() override;
    void OnDisable() override;

    uint32_t id() const { return tag_.id; }

protected:
    // Fills the shape for the given world scale and the offset of the collider
    // in the body's frame (centre and angle); `def.shape` must stay valid
    // until the fixture is made, so the shape lives in the subclass.
    virtual void BuildShape(b2FixtureDef& def, const glm::vec2& scale, const glm::vec2& center, float angle) = 0;
    // Subclasses call this when their size changes.
    void ShapeChanged();

private:
    friend class PhysicsModule;

    PhysicsShapeTag tag_;
    int moduleIndex_ = -1;  // place in the physics module's list; -1 when not in it
    bool isTrigger_ = false;
    glm::vec2 offset_{0.0f};
    float friction_ = 0.4f;
    float density_ = 1.0f;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // static body when there is no rigidbody
    Rigidbody2D* rigidbody_ = nullptr;
    Collider2D* nextOnBody_ = nullptr;  // the next collider built on rigidbody_
    bool shapeDirty_ = true;
    // Pose of the collider as built: world scale, and (for a static one) its
    // world pose, or (on a body) its pose in the body's frame.
    glm::vec2 builtScale_{1.0f};
    glm::vec2 builtPosition_{0.0f};
    float builtAngle_ = 0.0f;
    int builtLayer_ = 0;
    // On a body moved by the game: its place in the module's list of such colliders, its shape
    // (the subclass's, centred in its object's frame), that centre, and the world centre the last
    // sweep ended at (none yet: the first sweep is the overlap where it is).
    int carriedIndex_ = -1;
    const b2Shape* carriedShape_ = nullptr;
    b2Vec2 carriedCentre_{0.0f, 0.0f};
    b2Vec2 sweptFrom_{0.0f, 0.0f};
    bool hasSweptFrom_ = false;
};
