#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "platform/physics/PhysicsModule.h"

Collider2D::Collider2D() = default;

Collider2D::~Collider2D() {
    if (fixture_ || tag_.id) {
        if (PhysicsModule* m = PhysicsModule::Find()) m->Remove(this);
    }
}

void Collider2D::OnEnable() {
    if (PhysicsModule* m = PhysicsModule::Current()) m->Add(this);
}

void Collider2D::OnDisable() {
    if (PhysicsModule* m = PhysicsModule::Find()) m->Remove(this);
}

void Collider2D::ShapeChanged() { shapeDirty_ = true; }

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeDirty_ = true;
}

void Collider2D::SetOffset(const glm::vec2& offset) {
    offset_ = offset;
    shapeDirty_ = true;
}

void Collider2D::SetFriction(float f) {
    friction_ = f;
    if (fixture_) fixture_->SetFriction(f);
}

void Collider2D::SetDensity(float d) {
    density_ = d < 0 ? 0 : d;
    shapeDirty_ = true;
}

bool Collider2D::OverlapPoint(const glm::vec2& point) const {
    if (PhysicsModule* m = PhysicsModule::Current()) m->Sync();
    if (carriedIndex_ >= 0) return PhysicsModule::CarriedContains(*this, b2Vec2(point.x, point.y));
    return fixture_ && fixture_->TestPoint(b2Vec2(point.x, point.y));
}
