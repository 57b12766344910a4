#include "platform/physics/PhysicsModule.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <tuple>

#include "platform/frame/Assert.h"
#include "platform/physics/Collider2D.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/object/Transform.h"

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

float AngleDelta(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return std::fabs(d);
}

b2BodyType EffectiveType(const Rigidbody2D& rb) {
    if (rb.staticInPhysics()) return b2_staticBody;
    return rb.bodyType() == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody;
}

glm::vec2 WorldScale(const Transform& t) {
    glm::vec3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y)};
}

bool Near(const glm::vec2& a, const glm::vec2& b, float eps) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
}

// Clears the speed along the frozen axes. Setting a speed wakes the body, so a speed below
// Box2D's sleep tolerance is left to the position hold: otherwise the solver's crumbs of speed
// woke a parked body every step and it never fell asleep (the parked tank was an island of its
// own in every step).
void HoldFrozenSpeed(b2Body* body, int constraints) {
    b2Vec2 v = body->GetLinearVelocity();
    const bool x = (constraints & RigidbodyConstraints2D::FreezePositionX) && std::fabs(v.x) > b2_linearSleepTolerance;
    const bool y = (constraints & RigidbodyConstraints2D::FreezePositionY) && std::fabs(v.y) > b2_linearSleepTolerance;
    if (!x && !y) return;
    if (x) v.x = 0;
    if (y) v.y = 0;
    body->SetLinearVelocity(v);
}
}  // namespace

PhysicsModule::PhysicsModule() {
    pairs_.reserve(512);
    events_.reserve(512);
    deliveries_.reserve(1024);
    carried_.reserve(128);
    hits_.reserve(64);
    targets_.reserve(256);
    swept_.reserve(256);
}

PhysicsModule::~PhysicsModule() { OnShutdown(); }

PhysicsModule* PhysicsModule::Current() {
    Engine* e = Engine::Current();
    return e ? &e->EnsureModule<PhysicsModule>() : nullptr;
}

PhysicsModule* PhysicsModule::Find() {
    Engine* e = Engine::Current();
    return e ? e->GetModule<PhysicsModule>() : nullptr;
}

void PhysicsModule::OnShutdown() {
    for (Collider2D* c : colliders_) {
        if (!c) continue;
        DestroyFixture(c);
        c->moduleIndex_ = -1;
    }
    for (Rigidbody2D* rb : bodies_) {
        if (!rb) continue;
        DestroyBody(rb);
        rb->moduleIndex_ = -1;
        rb->settingsPending_ = false;
        rb->carried_ = false;
    }
    colliders_.clear();
    carried_.clear();
    bodies_.clear();
    holes_ = false;
    pendingSettings_.clear();
    byId_.clear();
    pairs_.clear();
    pairIndex_.clear();
    leaving_ = 0;
}

void PhysicsModule::OnComponentDestroyed(Component& component) {
    // OnDisable has normally removed it already; this is the safety net.
    if (auto* c = dynamic_cast<Collider2D*>(&component)) Remove(c);
    if (auto* rb = dynamic_cast<Rigidbody2D*>(&component)) Remove(rb);
}

Collider2D* PhysicsModule::ColliderById(uint32_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

void PhysicsModule::Add(Collider2D* c) {
    if (c->moduleIndex_ >= 0) return;
    if (c->tag_.id == 0) c->tag_.id = nextId_++;
    c->moduleIndex_ = static_cast<int>(colliders_.size());
    c->hasSweptFrom_ = false;
    colliders_.push_back(c);
    byId_[c->tag_.id] = c;
    c->shapeDirty_ = true;
}

void PhysicsModule::Remove(Collider2D* c) {
    if (c->moduleIndex_ < 0) return;
    DestroyFixture(c);
    colliders_[static_cast<size_t>(c->moduleIndex_)] = nullptr;
    c->moduleIndex_ = -1;
    holes_ = true;
    byId_.erase(c->tag_.id);
}

void PhysicsModule::Add(Rigidbody2D* rb) {
    if (rb->moduleIndex_ >= 0) return;
    rb->moduleIndex_ = static_cast<int>(bodies_.size());
    rb->carried_ = ShouldCarry(*rb);
    bodies_.push_back(rb);
    // Colliders of the object and its children move onto the new body (walked
    // by hand: pooled objects come and go every shot, so no list is made).
    MarkSubtreeDirty(rb->transform());
}

void PhysicsModule::MarkSubtreeDirty(Transform& t) {
    GameObject& go = t.gameObject();
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        if (auto* c = dynamic_cast<Collider2D*>(go.GetComponentAt(i))) c->shapeDirty_ = true;
    }
    for (Transform* child : t.children()) MarkSubtreeDirty(*child);
}

void PhysicsModule::ReleaseCollidersOf(Rigidbody2D* rb) {
    // Each one leaves the body's list as its fixture goes.
    while (Collider2D* c = rb->firstCollider_) {
        DestroyFixture(c);
        c->shapeDirty_ = true;
    }
}

void PhysicsModule::Remove(Rigidbody2D* rb) {
    if (rb->moduleIndex_ < 0) return;
    ReleaseCollidersOf(rb);
    DestroyBody(rb);
    if (rb->settingsPending_) {
        rb->settingsPending_ = false;
        pendingSettings_.erase(std::find(pendingSettings_.begin(), pendingSettings_.end(), rb));
    }
    bodies_[static_cast<size_t>(rb->moduleIndex_)] = nullptr;
    rb->moduleIndex_ = -1;
    rb->carried_ = false;
    holes_ = true;
}

void PhysicsModule::CloseHoles() {
    auto close = [](auto& list) {
        size_t kept = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            list[i]->moduleIndex_ = static_cast<int>(kept);
            list[kept++] = list[i];
        }
        list.resize(kept);
    };
    close(bodies_);
    close(colliders_);
    holes_ = false;
}

void PhysicsModule::Rebuild(Collider2D* c) { c->shapeDirty_ = true; }

void PhysicsModule::Rebuild(Rigidbody2D* rb) {
    if (rb->moduleIndex_ < 0 || rb->settingsPending_) return;
    rb->settingsPending_ = true;
    pendingSettings_.push_back(rb);
}

void PhysicsModule::SettleBody(Rigidbody2D* rb) {
    if (!rb->settingsPending_) return;
    IB_ASSERT(!stepping_, "the physics world is locked while it steps");
    if (stepping_) return;
    rb->settingsPending_ = false;
    pendingSettings_.erase(std::find(pendingSettings_.begin(), pendingSettings_.end(), rb));
    ApplyBodySettings(rb);
}

void PhysicsModule::ApplyBodySettings(Rigidbody2D* rb) {
    if (ShouldCarry(*rb) != rb->carried_) {
        // Out of Box2D or back into it: its colliders are built again by the sync (their
        // contacts end silently, as for a body switched off and on).
        ReleaseCollidersOf(rb);
        DestroyBody(rb);
        rb->carried_ = !rb->carried_;
        MarkSubtreeDirty(rb->transform());
        return;
    }
    if (!rb->body_) return;
    b2Body* body = rb->body_;
    b2BodyType type = EffectiveType(*rb);
    if (body->GetType() != type) {
        // Box2D drops the body's contacts when its type changes and makes them
        // again in the next step; to game code the contact simply goes on.
        size_t mark = world_.EventMark();
        body->SetType(type);
        world_.DropEventsSince(mark);
    }
    body->SetGravityScale(rb->gravityScale_);
    body->SetFixedRotation((rb->constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0);
    body->SetLinearDamping(rb->drag_);
    if (body->IsEnabled() != rb->simulated_) {
        size_t mark = world_.EventMark();
        body->SetEnabled(rb->simulated_);
        world_.DropEventsSince(mark);
        for (Collider2D* c = rb->firstCollider_; c; c = c->nextOnBody_) DropPairsOf(c->tag_.id);
    }
    ApplyMass(rb);
    if (type != b2_staticBody) body->SetAwake(true);
}

// Box2D works a dynamic body's mass out of its shapes' densities only, and leaves a body without
// any massless, so that gravity and forces pass it by. Such a body (a carrier whose pieces do
// the hitting) weighs 1 here, as a body of no set mass does everywhere else in the engine.
void PhysicsModule::ApplyMass(Rigidbody2D* rb) {
    b2Body* body = rb->body_;
    b2MassData md;
    if (rb->mass_ > 0 && body->GetType() == b2_dynamicBody) {
        body->GetMassData(&md);
        md.mass = rb->mass_;
        body->SetMassData(&md);
        return;
    }
    body->ResetMassData();
    if (body->GetType() == b2_dynamicBody && body->GetMass() <= 0.0f) {
        md = b2MassData{1.0f, b2Vec2_zero, 0.0f};
        body->SetMassData(&md);
    }
}

bool PhysicsModule::ShouldCarry(const Rigidbody2D& rb) {
    return rb.movedByGame_ && rb.simulated_ && EffectiveType(rb) == b2_dynamicBody;
}

bool PhysicsModule::Built(const Collider2D& c) { return c.fixture_ || c.carriedIndex_ >= 0; }

b2Transform PhysicsModule::CarriedPose(const Collider2D& c) {
    const Transform& t = const_cast<Collider2D&>(c).transform();
    const glm::vec3 p = t.position();
    // A circle on its object's origin is the same at every angle (a shell's turn along its arc
    // costs a world angle per step otherwise).
    const bool turnless = c.carriedShape_ && c.carriedShape_->GetType() == b2Shape::e_circle &&
                          c.carriedCentre_.x == 0.0f && c.carriedCentre_.y == 0.0f;
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(turnless ? 0.0f : t.eulerAngles().z * kDegToRad));
}

void PhysicsModule::CreateBody(Rigidbody2D* rb) {
    Transform& t = rb->transform();
    glm::vec3 p = t.position();
    float angle = t.eulerAngles().z;
    b2BodyDef def;
    def.type = EffectiveType(*rb);
    def.position.Set(p.x, p.y);
    def.angle = angle * kDegToRad;
    def.gravityScale = rb->gravityScale_;
    if (def.type == b2_staticBody) {
        // Box2D takes a static body's speeds as given (its contacts would push with them, like a
        // conveyor): a speed set while it had no body is not passed on.
        rb->velocity_ = glm::vec2(0.0f);
        rb->angularVelocity_ = 0.0f;
    }
    def.linearVelocity.Set(rb->velocity_.x, rb->velocity_.y);
    def.angularVelocity = rb->angularVelocity_ * kDegToRad;
    def.fixedRotation = (rb->constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0;
    def.linearDamping = rb->drag_;
    def.enabled = rb->simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = world_.World().CreateBody(&def);
    ApplyMass(rb);
    rb->syncedPosition_ = {p.x, p.y};
    rb->syncedAngle_ = angle;
    rb->frozen_ = {p.x, p.y};
    if (rb->pendingForce_ != glm::vec2(0.0f)) {
        rb->body_->ApplyForceToCenter(b2Vec2(rb->pendingForce_.x, rb->pendingForce_.y), true);
    }
    if (rb->pendingImpulse_ != glm::vec2(0.0f)) {
        rb->body_->ApplyLinearImpulseToCenter(b2Vec2(rb->pendingImpulse_.x, rb->pendingImpulse_.y), true);
    }
    rb->pendingForce_ = rb->pendingImpulse_ = glm::vec2(0.0f);
}

void PhysicsModule::DestroyBody(Rigidbody2D* rb) {
    if (!rb->body_) return;
    // Keep what the body was doing, so that a body switched back on starts from it.
    b2Vec2 v = rb->body_->GetLinearVelocity();
    rb->velocity_ = {v.x, v.y};
    rb->angularVelocity_ = rb->body_->GetAngularVelocity() * kRadToDeg;
    if (stepping_) {
        rb->body_->GetUserData().pointer = 0;
        doomedBodies_.push_back(rb->body_);
    } else {
        size_t mark = world_.EventMark();
        world_.World().DestroyBody(rb->body_);
        world_.DropEventsSince(mark);
    }
    rb->body_ = nullptr;
}

void PhysicsModule::DestroyDoomed() {
    size_t mark = world_.EventMark();
    // A fixture before its body: a doomed fixture may sit on a body doomed after it.
    for (b2Fixture* f : doomedFixtures_) f->GetBody()->DestroyFixture(f);
    for (b2Body* b : doomedBodies_) world_.World().DestroyBody(b);
    world_.DropEventsSince(mark);
    doomedFixtures_.clear();
    doomedBodies_.clear();
}

void PhysicsModule::ReleaseFixture(Collider2D* c) {
    if (c->carriedIndex_ >= 0) {
        const size_t i = static_cast<size_t>(c->carriedIndex_);
        carried_[i] = carried_.back();
        carried_[i]->carriedIndex_ = static_cast<int>(i);
        carried_.pop_back();
        c->carriedIndex_ = -1;
        c->carriedShape_ = nullptr;
    }
    if (c->fixture_ && stepping_) {
        // Box2D is locked: the fixture no longer names the collider (its events are ignored)
        // and goes once the step is over.
        c->fixture_->GetUserData().pointer = 0;
        if (c->ownBody_) {
            doomedBodies_.push_back(c->ownBody_);
        } else {
            doomedFixtures_.push_back(c->fixture_);
        }
    } else if (c->fixture_) {
        size_t mark = world_.EventMark();
        if (c->ownBody_) {
            world_.World().DestroyBody(c->ownBody_);
        } else {
            c->fixture_->GetBody()->DestroyFixture(c->fixture_);
        }
        world_.DropEventsSince(mark);
    }
    if (Rigidbody2D* rb = c->rigidbody_) {
        Collider2D** link = &rb->firstCollider_;
        while (*link && *link != c) link = &(*link)->nextOnBody_;
        if (*link) *link = c->nextOnBody_;
        c->nextOnBody_ = nullptr;
    }
    c->fixture_ = nullptr;
    c->ownBody_ = nullptr;
    c->rigidbody_ = nullptr;
}

void PhysicsModule::DestroyFixture(Collider2D* c) {
    ReleaseFixture(c);
    DropPairsOf(c->tag_.id);
    c->hasSweptFrom_ = false;
}

void PhysicsModule::AddPair(uint32_t a, uint32_t b, bool swept) {
    const uint64_t key = Key(a, b);
    pairIndex_[key] = pairs_.size();
    Pair p{key, a, b, true};
    p.swept = swept;
    pairs_.push_back(p);
}

void PhysicsModule::RemovePairAt(size_t i) {
    if (pairs_[i].leaving) --leaving_;
    pairIndex_.erase(pairs_[i].key);
    if (i + 1 != pairs_.size()) {
        pairs_[i] = pairs_.back();
        pairIndex_[pairs_[i].key] = i;
    }
    pairs_.pop_back();
}

void PhysicsModule::DropPairsOf(uint32_t id) {
    for (size_t i = 0; i < pairs_.size();) {
        if (pairs_[i].a == id || pairs_[i].b == id) {
            RemovePairAt(i);
        } else {
            ++i;
        }
    }
}

void PhysicsModule::BuildFixture(Collider2D* c) {
    if (Built(*c)) {
        // A rebuild in place: the contacts it had go on without an Exit; Box2D
        // reports them again in the next step and they are recognised then.
        ReleaseFixture(c);
    }
    c->shapeDirty_ = false;
    Transform& t = c->transform();
    Rigidbody2D* rb = c->gameObject().GetComponentInParent<Rigidbody2D>();
    if (rb && !(rb->isActiveAndEnabled() && rb->moduleIndex_ >= 0)) {
        rb = nullptr;
    }
    const bool carried = rb && rb->carried_;
    if (rb && !carried && !rb->body_) CreateBody(rb);
    glm::vec2 scale = WorldScale(t);
    glm::vec2 center = c->offset_ * scale;
    float angle = 0.0f;
    b2Body* body = nullptr;
    if (carried) {
        // Out of Box2D: the shape, in its object's frame, is swept after each step.
        b2FixtureDef def;
        c->BuildShape(def, scale, center, 0.0f);
        c->carriedShape_ = def.shape;
        c->carriedCentre_ = b2Vec2(center.x, center.y);
        c->carriedIndex_ = static_cast<int>(carried_.size());
        carried_.push_back(c);
        c->tag_.layer = c->gameObject().layer();
        c->rigidbody_ = rb;
        c->nextOnBody_ = rb->firstCollider_;
        rb->firstCollider_ = c;
        c->builtScale_ = scale;
        c->builtLayer_ = c->tag_.layer;
        return;
    }
    if (rb) {
        body = rb->body_;
        if (&rb->gameObject() != &c->gameObject()) {
            // On an ancestor's body: the collider's pose in the body's frame.
            glm::vec3 wp = t.TransformPoint(glm::vec3(c->offset_, 0.0f));
            b2Vec2 local = body->GetLocalPoint(b2Vec2(wp.x, wp.y));
            center = {local.x, local.y};
            angle = t.eulerAngles().z - body->GetAngle() * kRadToDeg;
            c->builtPosition_ = center;
            c->builtAngle_ = angle;
        }
    } else {
        glm::vec3 p = t.position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        def.angle = t.eulerAngles().z * kDegToRad;
        c->ownBody_ = world_.World().CreateBody(&def);
        body = c->ownBody_;
        c->builtPosition_ = {p.x, p.y};
        c->builtAngle_ = t.eulerAngles().z;
    }
    b2FixtureDef def;
    c->BuildShape(def, scale, center, angle * kDegToRad);
    def.isSensor = c->isTrigger_;
    def.friction = c->friction_;
    def.density = c->density_;
    c->tag_.layer = c->gameObject().layer();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c->tag_);
    c->fixture_ = body->CreateFixture(&def);
    c->rigidbody_ = rb;
    if (rb) {
        // Newest first, as Box2D keeps a body's fixtures.
        c->nextOnBody_ = rb->firstCollider_;
        rb->firstCollider_ = c;
    }
    c->builtScale_ = scale;
    c->builtLayer_ = c->tag_.layer;
    if (rb && rb->mass_ > 0 && body->GetType() == b2_dynamicBody) {
        b2MassData md;
        body->GetMassData(&md);
        md.mass = rb->mass_;
        body->SetMassData(&md);
    }
}

void PhysicsModule::PushTransform(Rigidbody2D* rb) {
    b2Body* body = rb->body_;
    Transform& t = rb->transform();
    glm::vec3 p = t.position();
    float angle = t.eulerAngles().z;
    glm::vec2 pos{p.x, p.y};
    // Most bodies were not touched by game code: exactly where the last step left them (the
    // comparison below would say the same, after an fmod per body and step).
    const bool untouched = pos == rb->syncedPosition_ && angle == rb->syncedAngle_;
    if (!untouched && (!Near(pos, rb->syncedPosition_, 1e-5f) || AngleDelta(angle, rb->syncedAngle_) > 1e-3f)) {
        // Game code moved the object: the body jumps there, awake, so that its
        // contacts are worked out in this step.
        body->SetTransform(b2Vec2(pos.x, pos.y), angle * kDegToRad);
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
        rb->syncedPosition_ = pos;
        rb->syncedAngle_ = angle;
        rb->frozen_ = pos;
    }
    int fr = rb->constraints_;
    if ((fr & (RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezePositionY)) &&
        body->GetType() == b2_dynamicBody) {
        HoldFrozenSpeed(body, fr);
    }
}

// Which pose wins after a step, by kind of body: a static body and a body moved by the game
// take theirs from the transform and are never written back; a kinematic body takes its pose
// from the transform too (it is a part of something the hierarchy moves, such as the barrel's
// circle on the tank) unless it has a speed of its own, when the step moves it and the pose is
// written back; a dynamic body is the physics' and is written back after every step it was
// awake in. Writing back a kinematic body that the step left where it was would put back its
// pose from before the step, after its parent's own write-back had moved it on.
void PhysicsModule::PullTransform(Rigidbody2D* rb) {
    b2Body* body = rb->body_;
    if (!body || body->GetType() == b2_staticBody || !body->IsAwake() || !body->IsEnabled()) return;
    if (body->GetType() == b2_kinematicBody && body->GetLinearVelocity() == b2Vec2_zero &&
        body->GetAngularVelocity() == 0.0f) {
        return;
    }
    b2Vec2 p = body->GetPosition();
    int fr = rb->constraints_;
    if (fr & (RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezePositionY)) {
        bool moved = false;
        if ((fr & RigidbodyConstraints2D::FreezePositionX) && p.x != rb->frozen_.x) {
            p.x = rb->frozen_.x;
            moved = true;
        }
        if ((fr & RigidbodyConstraints2D::FreezePositionY) && p.y != rb->frozen_.y) {
            p.y = rb->frozen_.y;
            moved = true;
        }
        HoldFrozenSpeed(body, fr);
        if (moved) body->SetTransform(p, body->GetAngle());
    }
    float angle = body->GetAngle() * kRadToDeg;
    Transform& t = rb->transform();
    glm::vec3 wp = t.position();
    if (wp.x != p.x || wp.y != p.y) t.SetPosition(glm::vec3(p.x, p.y, wp.z));
    if (AngleDelta(angle, rb->syncedAngle_) > 1e-4f) {
        glm::vec3 e = t.eulerAngles();
        t.SetEulerAngles(glm::vec3(e.x, e.y, angle));
    }
    // What the transform reads back now, so that only a real move by game code counts as one.
    glm::vec3 np = t.position();
    rb->syncedPosition_ = {np.x, np.y};
    rb->syncedAngle_ = t.eulerAngles().z;
}

void PhysicsModule::SyncStatic(Collider2D* c) {
    Transform& t = c->transform();
    glm::vec3 p = t.position();
    float angle = t.eulerAngles().z;
    if (!Near({p.x, p.y}, c->builtPosition_, 1e-5f) || AngleDelta(angle, c->builtAngle_) > 1e-3f) {
        c->ownBody_->SetTransform(b2Vec2(p.x, p.y), angle * kDegToRad);
        c->builtPosition_ = {p.x, p.y};
        c->builtAngle_ = angle;
    }
}

void PhysicsModule::Sync() {
    IB_ASSERT(!stepping_, "the physics world is locked while it steps");
    if (stepping_) return;
    if (holes_) CloseHoles();
    // Settings first, in the order they were changed (a type change touches the broad phase).
    for (size_t i = 0; i < pendingSettings_.size(); ++i) {
        Rigidbody2D* rb = pendingSettings_[i];
        rb->settingsPending_ = false;
        ApplyBodySettings(rb);
    }
    pendingSettings_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* rb = bodies_[i];
        if (rb->carried_) continue;  // its colliders are swept after the step
        if (!rb->body_) {
            CreateBody(rb);
        } else {
            PushTransform(rb);
        }
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (c->shapeDirty_ || !Built(*c)) {
            BuildFixture(c);
            continue;
        }
        const Transform& t = c->transform();
        if (!Near(WorldScale(t), c->builtScale_, 1e-4f) || c->gameObject().layer() != c->builtLayer_) {
            BuildFixture(c);
        } else if (c->ownBody_) {
            SyncStatic(c);
        } else if (c->carriedIndex_ >= 0) {
            // Placed where its object is by the sweep.
        } else if (c->rigidbody_ && &c->rigidbody_->gameObject() != &c->gameObject()) {
            // A child collider on an ancestor's body: rebuild when it moved on that body.
            b2Body* body = c->rigidbody_->body_;
            glm::vec3 wp = t.TransformPoint(glm::vec3(c->offset_, 0.0f));
            b2Vec2 local = body->GetLocalPoint(b2Vec2(wp.x, wp.y));
            float angle = t.eulerAngles().z - body->GetAngle() * kRadToDeg;
            if (!Near({local.x, local.y}, c->builtPosition_, 1e-4f) || AngleDelta(angle, c->builtAngle_) > 1e-2f) {
                BuildFixture(c);
            }
        }
    }
}

void PhysicsModule::AfterFixedUpdate(float dt) {
    Sync();
    stepping_ = true;
    world_.Step(dt);
    stepping_ = false;
    if (!doomedBodies_.empty() || !doomedFixtures_.empty()) DestroyDoomed();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        if (bodies_[i]) PullTransform(bodies_[i]);
    }
    SweepCarried();
    Dispatch();
}

void PhysicsModule::SweepCarried() {
    swept_.clear();
    if (carried_.empty()) return;
    for (auto& p : pairs_) p.seen = false;
    // A query of the tree costs about as much as gathering eight fixtures (both give the same hits).
    const bool gathered = carried_.size() * 8 >= static_cast<size_t>(world_.World().GetProxyCount());
    if (gathered) world_.GatherSweepTargets(targets_);
    for (Collider2D* c : carried_) {
        const b2Transform pose = CarriedPose(*c);
        const b2Vec2 centre = b2Mul(pose, c->carriedCentre_);
        const b2Vec2 move = c->hasSweptFrom_ ? centre - c->sweptFrom_ : b2Vec2_zero;
        c->sweptFrom_ = centre;
        c->hasSweptFrom_ = true;
        b2Transform from = pose;
        from.p -= move;
        hits_.clear();
        if (gathered) {
            world_.Sweep(targets_, *c->carriedShape_, from, move, c->tag_.layer, c->isTrigger_, hits_);
        } else {
            world_.Sweep(*c->carriedShape_, from, move, c->tag_.layer, c->isTrigger_, hits_);
        }
        const uint32_t self = c->tag_.id;
        for (const auto& h : hits_) {
            // The other side first, as Box2D lists a shell's contacts with the blocks.
            const uint32_t other = h.tag->id;
            if (other == self || !byId_.count(other)) continue;
            const uint64_t key = Key(other, self);
            auto it = pairIndex_.find(key);
            if (it != pairIndex_.end()) {
                pairs_[it->second].seen = true;
                if (!h.touchingAtEnd) swept_.push_back(SweptEvent{h.leave, key, other, self, false});
                continue;
            }
            swept_.push_back(SweptEvent{h.enter, key, other, self, true});
            if (!h.touchingAtEnd) swept_.push_back(SweptEvent{h.leave, key, other, self, false});
        }
    }
    // A pair the sweep no longer meets at all (the other moved off) ends at the start.
    for (const auto& p : pairs_) {
        if (p.swept && !p.seen) swept_.push_back(SweptEvent{0.0f, p.key, p.a, p.b, false});
    }
    std::sort(swept_.begin(), swept_.end(), [](const SweptEvent& x, const SweptEvent& y) {
        return std::make_tuple(x.time, x.key, !x.began) < std::make_tuple(y.time, y.key, !y.began);
    });
}

void PhysicsModule::OverlapCarried(b2Vec2 center, float radius, uint32_t layerMask,
                                   std::vector<Collider2D*>& out) const {
    if (carried_.empty() || !(radius > 0) || !std::isfinite(center.x) || !std::isfinite(center.y)) return;
    b2CircleShape circle;
    circle.m_radius = radius;
    const b2Transform at(center, b2Rot(0.0f));
    b2AABB reach;
    circle.ComputeAABB(&reach, at, 0);
    // The order they joined in, whatever the list's order is now.
    const size_t first = out.size();
    for (Collider2D* c : carried_) {
        if (!((layerMask >> (c->tag_.layer & 31)) & 1u)) continue;
        const b2Transform pose = CarriedPose(*c);
        b2AABB box;
        c->carriedShape_->ComputeAABB(&box, pose, 0);
        if (!b2TestOverlap(reach, box)) continue;
        if (b2TestOverlap(&circle, 0, c->carriedShape_, 0, at, pose)) out.push_back(c);
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->moduleIndex_ < b->moduleIndex_; });
}

bool PhysicsModule::RayCastCarried(b2Vec2 origin, b2Vec2 direction, float distance, uint32_t layerMask,
                                   PhysicsWorld::RayHit& hit, Collider2D*& collider) const {
    const float len = direction.Length();
    if (carried_.empty() || !(len > 0) || !(distance > 0) || !std::isfinite(len) || !std::isfinite(distance) ||
        !std::isfinite(origin.x) || !std::isfinite(origin.y)) {
        return false;
    }
    b2RayCastInput in;
    in.p1 = origin;
    in.p2 = origin + (distance / len) * direction;
    in.maxFraction = hit.tag ? hit.distance / distance : 1.0f;
    bool found = false;
    for (Collider2D* c : carried_) {
        if (!((layerMask >> (c->tag_.layer & 31)) & 1u)) continue;
        b2RayCastOutput o;
        if (!c->carriedShape_->RayCast(&o, in, CarriedPose(*c), 0)) continue;
        // At an equal distance Box2D's fixture wins, then the collider that joined first.
        if (hit.tag && o.fraction == in.maxFraction && (!found || c->moduleIndex_ > collider->moduleIndex_)) continue;
        in.maxFraction = o.fraction;
        hit.tag = &c->tag_;
        hit.point = in.p1 + o.fraction * (in.p2 - in.p1);
        hit.normal = o.normal;
        hit.distance = o.fraction * distance;
        collider = c;
        found = true;
    }
    return found;
}

bool PhysicsModule::CarriedContains(const Collider2D& c, b2Vec2 point) {
    return c.carriedShape_ && c.carriedShape_->TestPoint(CarriedPose(c), point);
}

bool PhysicsModule::StillPaired(uint32_t a, uint32_t b) const { return pairIndex_.count(Key(a, b)) != 0; }

void PhysicsModule::Dispatch() {
    world_.TakeContacts(events_);
    deliveries_.clear();
    // Pairs touching before this step get a Stay (unless they end in it).
    for (auto& p : pairs_) p.fresh = false;
    for (const auto& ev : events_) {
        if (!byId_.count(ev.a) || !byId_.count(ev.b)) continue;
        uint64_t key = Key(ev.a, ev.b);
        auto it = pairIndex_.find(key);
        if (ev.began) {
            if (it != pairIndex_.end()) continue;  // already known (a rebuilt fixture)
            AddPair(ev.a, ev.b, false);
            deliveries_.push_back(Delivery{Phase::Enter, ev.a, ev.b});
        } else {
            if (it == pairIndex_.end()) continue;
            const bool fresh = pairs_[it->second].fresh;
            RemovePairAt(it->second);
            if (fresh) {
                // Began and ended within one step: neither side hears of it.
                for (auto& d : deliveries_) {
                    if (d.phase == Phase::Enter && Key(d.a, d.b) == key) d.a = d.b = 0;
                }
            } else {
                deliveries_.push_back(Delivery{Phase::Exit, ev.a, ev.b});
            }
        }
    }
    // The sweep's events: a pair that entered and left in this step hears of both, and stays
    // listed until both are delivered (a handler that ends it in between stops its Exit too).
    for (const auto& ev : swept_) {
        auto it = pairIndex_.find(ev.key);
        if (ev.began) {
            if (it != pairIndex_.end()) continue;
            AddPair(ev.a, ev.b, true);
            deliveries_.push_back(Delivery{Phase::Enter, ev.a, ev.b});
        } else {
            if (it == pairIndex_.end()) continue;
            Pair& p = pairs_[it->second];
            if (p.fresh) {
                p.leaving = true;
                ++leaving_;
            } else {
                RemovePairAt(it->second);
            }
            deliveries_.push_back(Delivery{Phase::Exit, ev.a, ev.b});
        }
    }
    for (const auto& p : pairs_) {
        if (!p.fresh) deliveries_.push_back(Delivery{Phase::Stay, p.a, p.b});
    }
    for (size_t i = 0; i < deliveries_.size(); ++i) {
        Delivery d = deliveries_[i];
        if (d.a == 0) continue;
        TriggerPhase phase = d.phase == Phase::Enter  ? TriggerPhase::Enter
                             : d.phase == Phase::Stay ? TriggerPhase::Stay
                                                      : TriggerPhase::Exit;
        // Both sides, each checked just before: the first handler may have
        // switched either object off.
        for (int side = 0; side < 2; ++side) {
            Collider2D* self = ColliderById(side == 0 ? d.a : d.b);
            Collider2D* other = ColliderById(side == 0 ? d.b : d.a);
            if (!self || !other) break;
            if (d.phase != Phase::Exit && !StillPaired(d.a, d.b)) break;
            if (!self->gameObject().activeInHierarchy()) continue;
            self->gameObject().SendTrigger(phase, other);
        }
    }
    for (size_t i = 0; leaving_ > 0 && i < pairs_.size();) {
        if (pairs_[i].leaving) {
            RemovePairAt(i);
        } else {
            ++i;
        }
    }
}
