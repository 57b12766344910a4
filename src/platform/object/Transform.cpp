#include "platform/object/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "platform/object/GameObject.h"
#include "platform/object/World.h"

namespace {

glm::quat QuatFromEuler(const glm::vec3& deg) {
    // z first, then x, then y.
    return glm::quat_cast(glm::eulerAngleYXZ(glm::radians(deg.y), glm::radians(deg.x), glm::radians(deg.z)));
}

float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
    auto clean = [](float d) {
        float w = Wrap360(d);
        return std::fabs(w - 360.0f) < 1e-4f ? 0.0f : w;
    };
    return {clean(glm::degrees(x)), clean(glm::degrees(y)), clean(glm::degrees(z))};
}

bool ZOnly(const glm::quat& q) { return std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f; }

float ZAngleOf(const glm::quat& q) { return glm::degrees(2.0f * std::atan2(q.z, q.w)); }

}  // namespace

void Transform::MarkDirty() {
    if (dirty_) return;
    dirty_ = true;
    ++changeCount_;
    worldEulerValid_ = false;
    lossyScaleValid_ = false;
    worldInverseValid_ = false;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::Recompute() const {
    // Most moves leave the rotation alone: its quaternion and matrix are kept for the angles
    // they were made from (the same values as making them again, without the trigonometry).
    // (Compared bit for bit: -0 and 0 give quaternions that differ in the sign of a zero.)
    if (!localRotationValid_ || std::memcmp(&localEuler_, &localRotationEuler_, sizeof(glm::vec3)) != 0) {
        localRotationEuler_ = localEuler_;
        localRotation_ = QuatFromEuler(localEuler_);
        localRotationMatrix_ = glm::mat4_cast(localRotation_);
        localRotationValid_ = true;
    }
    const glm::quat& lr = localRotation_;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_);
    local = local * localRotationMatrix_;
    local = glm::scale(local, localScale_);
    if (parent_) {
        world_ = parent_->localToWorldMatrix() * local;
        worldRotation_ = parent_->rotation() * lr;
    } else {
        world_ = local;
        worldRotation_ = lr;
    }
    dirty_ = false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) Recompute();
    return world_;
}

namespace {
// Setting a local value to exactly what it is (bit for bit) changes nothing below it: the
// world values stay up to date. Many objects are placed at the same spot every frame.
bool Same(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof(glm::vec3)) == 0; }
}  // namespace

void Transform::SetLocalPosition(const glm::vec3& p) {
    if (Same(p, localPosition_)) return;
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    if (Same(degrees, localEuler_)) return;
    localEuler_ = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    if (Same(s, localScale_)) return;
    localScale_ = s;
    MarkDirty();
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    if (!parent_->UpdateWorldInverse()) {
        // A parent scaled to nothing: keep the offset from its origin instead.
        SetLocalPosition(p - parent_->position());
        return;
    }
    SetLocalPosition(glm::vec3(parent_->worldInverse_ * glm::vec4(p, 1.0f)));
}

bool Transform::UpdateWorldInverse() const {
    // Pooled objects are placed in world space under their pool every step: the pool's
    // inverse is worked out once per change of the pool, not once per placement.
    if (dirty_) Recompute();
    if (!worldInverseValid_) {
        worldInvertible_ = std::fabs(glm::determinant(world_)) >= 1e-12f;
        if (worldInvertible_) worldInverse_ = glm::inverse(world_);
        worldInverseValid_ = true;
    }
    return worldInvertible_;
}

glm::quat Transform::rotation() const {
    if (dirty_) Recompute();
    return worldRotation_;
}

glm::vec3 Transform::eulerAngles() const {
    glm::quat q = rotation();  // brings the transform up to date
    if (!worldEulerValid_) {
        worldEuler_ = ZOnly(q) ? glm::vec3(0.0f, 0.0f, Wrap360(ZAngleOf(q))) : EulerFromQuat(q);
        worldEulerValid_ = true;
    }
    return worldEuler_;
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    if (!parent_) {
        SetLocalEulerAngles(degrees);
        return;
    }
    glm::quat pr = parent_->rotation();
    if (ZOnly(pr) && degrees.x == 0.0f && degrees.y == 0.0f) {
        // A parent not turned at all (a pool's root, for every shell every step) has the angle
        // +0 exactly: no arc tangent for it.
        static const glm::quat kNone(1.0f, 0.0f, 0.0f, 0.0f);
        const bool none = std::memcmp(&pr, &kNone, sizeof(pr)) == 0;
        SetLocalEulerAngles({0.0f, 0.0f, degrees.z - (none ? 0.0f : ZAngleOf(pr))});
        return;
    }
    SetLocalEulerAngles(EulerFromQuat(glm::inverse(pr) * QuatFromEuler(degrees)));
}

glm::vec3 Transform::lossyScale() const {
    // The local scales up the chain; no world matrix is needed for it. Kept only on an up-to-date
    // transform: a change above an out-of-date one does not reach it (the marking stops at the
    // first transform already out of date), so while out of date it is worked out at each ask,
    // which is cheap, rather than bringing the whole world matrix up to date for it (physics
    // asks every moved shell every step, before anything reads where the shell is).
    if (!dirty_ && lossyScaleValid_) return lossyScale_;
    glm::vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    if (!dirty_) {
        lossyScale_ = s;
        lossyScaleValid_ = true;
    }
    return s;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    if (!UpdateWorldInverse()) return world - position();
    return glm::vec3(worldInverse_ * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->IsChildOf(*this))) return;  // would make a loop

    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    glm::quat oldParentRot = parent_ ? parent_->rotation() : glm::quat(1, 0, 0, 0);

    Detach();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
    }

    if (worldPositionStays) {
        glm::quat newParentRot = parent_ ? parent_->rotation() : glm::quat(1, 0, 0, 0);
        if (ZOnly(oldParentRot) && ZOnly(newParentRot)) {
            localEuler_.z += ZAngleOf(oldParentRot) - ZAngleOf(newParentRot);
        } else {
            localEuler_ = EulerFromQuat(glm::inverse(newParentRot) * worldRot);
        }
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        for (int i = 0; i < 3; ++i) localScale_[i] = ps[i] != 0.0f ? worldScale[i] / ps[i] : worldScale[i];
        dirty_ = false;
        MarkDirty();
        SetPosition(worldPos);
    } else {
        dirty_ = false;
        MarkDirty();
    }
    owner_.world().ApplyActiveChange(owner_);
}

std::size_t Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::min(index, s.size());
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size());
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->gameObject().name() == childName) return c;
    return nullptr;
}
