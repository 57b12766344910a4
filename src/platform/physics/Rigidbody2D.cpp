#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/physics/PhysicsModule.h"

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;
}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
    if (moduleIndex_ >= 0) {
        if (PhysicsModule* m = PhysicsModule::Find()) m->Remove(this);
    }
}

void Rigidbody2D::OnEnable() {
    if (PhysicsModule* m = PhysicsModule::Current()) m->Add(this);
}

void Rigidbody2D::OnDisable() {
    if (PhysicsModule* m = PhysicsModule::Find()) m->Remove(this);
}

void Rigidbody2D::ApplySettings() {
    if (staticInPhysics()) {
        // As Box2D does when a body turns static: the speeds saved while it had no body go too.
        velocity_ = glm::vec2(0.0f);
        angularVelocity_ = 0.0f;
    }
    if (moduleIndex_ < 0) return;  // the body is made with the settings of the time
    if (PhysicsModule* m = PhysicsModule::Find()) m->Rebuild(this);
}

void Rigidbody2D::SetMovedByGame(bool on) {
    movedByGame_ = on;
    ApplySettings();
}

b2Body* Rigidbody2D::Settled() const {
    if (settingsPending_) {
        if (PhysicsModule* m = PhysicsModule::Find()) m->SettleBody(const_cast<Rigidbody2D*>(this));
    }
    return body_;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    ApplySettings();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (b2Body* body = Settled()) {
        body->SetGravityScale(scale);
        body->SetAwake(true);
    }
}

glm::vec2 Rigidbody2D::velocity() const {
    const b2Body* body = Settled();
    if (!body) return velocity_;
    b2Vec2 v = body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(const glm::vec2& v) {
    velocity_ = v;
    if (b2Body* body = Settled()) body->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    const b2Body* body = Settled();
    return body ? body->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (b2Body* body = Settled()) body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::SetConstraints(int constraints) {
    constraints_ = constraints & RigidbodyConstraints2D::FreezeAll;
    // The position held is where the body is now.
    glm::vec2 p = position();
    frozen_ = p;
    if (b2Body* body = Settled()) {
        if (constraints_ & RigidbodyConstraints2D::FreezePositionX ||
            constraints_ & RigidbodyConstraints2D::FreezePositionY) {
            b2Vec2 v = body->GetLinearVelocity();
            if (constraints_ & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
            if (constraints_ & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
            body->SetLinearVelocity(v);
        }
        if (constraints_ & RigidbodyConstraints2D::FreezeRotation) body->SetAngularVelocity(0);
    }
    ApplySettings();
}

float Rigidbody2D::mass() const {
    const b2Body* body = Settled();
    return body ? body->GetMass() : mass_;
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = mass < 0 ? 0 : mass;
    ApplySettings();
}

void Rigidbody2D::SetDrag(float linearDamping) {
    drag_ = linearDamping < 0 ? 0 : linearDamping;
    if (b2Body* body = Settled()) body->SetLinearDamping(drag_);
}

void Rigidbody2D::SetSimulated(bool on) {
    simulated_ = on;
    ApplySettings();
}

void Rigidbody2D::AddForce(const glm::vec2& force, ForceMode2D mode) {
    b2Body* body = Settled();
    if (!body) {
        (mode == ForceMode2D::Force ? pendingForce_ : pendingImpulse_) += force;
        return;
    }
    if (mode == ForceMode2D::Force) {
        body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    } else {
        body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    }
}

glm::vec2 Rigidbody2D::position() const {
    if (const b2Body* body = Settled()) {
        b2Vec2 p = body->GetPosition();
        return {p.x, p.y};
    }
    glm::vec3 p = const_cast<Rigidbody2D*>(this)->transform().position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (const b2Body* body = Settled()) return body->GetAngle() * kRadToDeg;
    return const_cast<Rigidbody2D*>(this)->transform().eulerAngles().z;
}

bool Rigidbody2D::IsAwake() const {
    const b2Body* body = Settled();
    return body && body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    b2Body* body = Settled();
    if (body && body->GetType() != b2_staticBody) body->SetAwake(true);
}
