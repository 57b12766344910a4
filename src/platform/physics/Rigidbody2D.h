#pragma once

#include <glm/glm.hpp>

#include "platform/object/Component.h"

class b2Body;
class Collider2D;
class PhysicsModule;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Constraints, combinable as bits (plain ints, so they combine with | and &). The names live in
// their own namespace, so None or FreezeAll never clash with anything else in the global one:
// always spell them RigidbodyConstraints2D::FreezeAll.
namespace RigidbodyConstraints2D {
enum Value : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
}  // namespace RigidbodyConstraints2D

enum class ForceMode2D { Force, Impulse };

// A 2D physics body on the object: its colliders (and those of children that
// have no body of their own) move with it. The body follows the transform when
// game code moves the object, and the transform follows the body after each
// physics step.
//
// Freezing x or y is kept by the engine itself after every step (Box2D has no
// such lock); freezing everything turns the body static while it lasts, which
// is what "frozen in place" means to the game.
class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    glm::vec2 velocity() const;
    void SetVelocity(const glm::vec2& v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    int constraints() const { return constraints_; }
    void SetConstraints(int constraints);

    float mass() const;
    void SetMass(float mass);  // 0: from the colliders' density (1 per square unit)
    float drag() const { return drag_; }
    void SetDrag(float linearDamping);
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);

    void AddForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);

    // A body the game places itself every step (in FixedUpdate), which the physics only has to
    // test for contacts: no gravity, speed or forces act on it, and it pushes nothing. Its
    // colliders are not in Box2D: after each step each is swept from where it was after the last
    // one to where it is now, against the other colliders (see PhysicsModule), so a fast one
    // does not pass through a thin one unseen. Two of them never meet. It holds while the body is
    // dynamic and simulated; otherwise the body is an ordinary one. Reads of speed and mass give
    // what was set.
    bool movedByGame() const { return movedByGame_; }
    void SetMovedByGame(bool on);

    // World position of the body (x, y) and its angle in degrees.
    glm::vec2 position() const;
    float rotation() const;
    bool IsAwake() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    // Used by the physics module.
    // Static in Box2D: of type Static, or frozen in every way (held in place, never drifting).
    bool staticInPhysics() const {
        return type_ == RigidbodyType2D::Static ||
               (constraints_ & RigidbodyConstraints2D::FreezeAll) == RigidbodyConstraints2D::FreezeAll;
    }
    b2Body* body() const { return Settled(); }

private:
    friend class PhysicsModule;
    void ApplySettings();
    // The Box2D body with the settings changed so far applied (they wait for the physics
    // module's sync otherwise), so that reads and writes see them in the order they were made.
    b2Body* Settled() const;

    b2Body* body_ = nullptr;
    int moduleIndex_ = -1;          // place in the physics module's list; -1 when not in it
    bool settingsPending_ = false;  // queued for PhysicsModule::ApplyBodySettings
    bool movedByGame_ = false;
    bool carried_ = false;                 // its colliders are swept by the module, not in Box2D
    Collider2D* firstCollider_ = nullptr;  // colliders built on this body, newest first
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1.0f;
    glm::vec2 velocity_{0.0f};
    float angularVelocity_ = 0.0f;
    int constraints_ = RigidbodyConstraints2D::None;
    float mass_ = 0.0f;
    float drag_ = 0.0f;
    bool simulated_ = true;
    glm::vec2 frozen_{0.0f};        // position kept by FreezePositionX/Y
    glm::vec2 pendingForce_{0.0f};  // forces added before the body exists
    glm::vec2 pendingImpulse_{0.0f};
    // The pose last written to or read from the transform: a difference means game code moved it.
    glm::vec2 syncedPosition_{0.0f};
    float syncedAngle_ = 0.0f;
};
