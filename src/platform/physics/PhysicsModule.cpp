#include "platform/physics/PhysicsModule.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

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
}  // namespace

PhysicsModule::PhysicsModule() {
    pairs_.reserve(512);
    events_.reserve(512);
    deliveries_.reserve(1024);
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
    if (carrier_) {
        world_.World().DestroyBody(carrier_);
        world_.World().DestroyBody(placed_);
        carrier_ = placed_ = nullptr;
    }
    colliders_.clear();
    bodies_.clear();
    holes_ = false;
    pendingSettings_.clear();
    byId_.clear();
    pairs_.clear();
    pairIndex_.clear();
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
        // Onto the carrier or off it: its colliders are built again on the right body by the
        // sync (their contacts end silently, as for a body switched off and on).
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

b2Body* PhysicsModule::Carrier() {
    if (!carrier_) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.gravityScale = 0.0f;
        def.fixedRotation = true;
        carrier_ = world_.World().CreateBody(&def);
        b2BodyDef placed;  // static, no fixtures
        placed_ = world_.World().CreateBody(&placed);
    }
    return carrier_;
}

void PhysicsModule::CarriedPose(const Collider2D& c, glm::vec2& center, float& angle) {
    const Transform& t = const_cast<Collider2D&>(c).transform();
    glm::vec3 wp = c.offset_ == glm::vec2(0.0f) ? t.position() : t.TransformPoint(glm::vec3(c.offset_, 0.0f));
    center = {wp.x, wp.y};
    angle = t.eulerAngles().z;
}

void PhysicsModule::MoveCarriedShape(Collider2D* c, const glm::vec2& center, float angle) {
    b2FixtureDef def;
    c->BuildShape(def, c->builtScale_, center, angle * kDegToRad);
    // Box2D allows a fixture's shape to be changed in place when its kind and vertex count
    // stay; the broad phase hears of it when the carrier is next synchronised.
    b2Fixture* f = c->fixture_;
    b2Shape* shape = f->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
        *static_cast<b2CircleShape*>(shape) = *static_cast<const b2CircleShape*>(def.shape);
    } else if (shape->GetType() == b2Shape::e_polygon) {
        *static_cast<b2PolygonShape*>(shape) = *static_cast<const b2PolygonShape*>(def.shape);
    }
    c->builtPosition_ = center;
    c->builtAngle_ = angle;
    // The broad phase hears of the move at once, in the order the bodies are synchronised, the
    // same way Box2D's own b2Fixture::Synchronize tells it when a body is placed: the fixture's
    // proxy (its box is the first member of the public b2FixtureProxy, which Box2D hands out
    // by reference) takes the shape's new box, and the tree moves it. The broad phase is the
    // world's own (only handed out as const).
    static_assert(std::is_standard_layout_v<b2FixtureProxy> && offsetof(b2FixtureProxy, aabb) == 0);
    auto& proxy = const_cast<b2FixtureProxy&>(reinterpret_cast<const b2FixtureProxy&>(f->GetAABB(0)));
    b2AABB box;
    shape->ComputeAABB(&box, carrier_->GetTransform(), 0);
    proxy.aabb = box;
    auto& broadPhase = const_cast<b2BroadPhase&>(world_.World().GetContactManager().m_broadPhase);
    broadPhase.MoveProxy(proxy.proxyId, box, b2Vec2(0.0f, 0.0f));
}

void PhysicsModule::MoveCarried(Rigidbody2D* rb) {
    for (Collider2D* c = rb->firstCollider_; c; c = c->nextOnBody_) {
        if (c->shapeDirty_) continue;
        glm::vec2 center;
        float angle;
        CarriedPose(*c, center, angle);
        // PushTransform's test: game code moved it (the shape follows it) or left it.
        const bool untouched = center == c->builtPosition_ && angle == c->builtAngle_;
        if (!untouched && (!Near(center, c->builtPosition_, 1e-5f) || AngleDelta(angle, c->builtAngle_) > 1e-3f)) {
            MoveCarriedShape(c, center, angle);
            carrier_->SetAwake(true);
            carriedMoved_ = true;
        }
    }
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
}

void PhysicsModule::DropPairsOf(uint32_t id) {
    for (size_t i = 0; i < pairs_.size();) {
        if (pairs_[i].a == id || pairs_[i].b == id) {
            pairIndex_.erase(pairs_[i].key);
            if (i + 1 != pairs_.size()) {
                pairs_[i] = pairs_.back();
                pairIndex_[pairs_[i].key] = i;
            }
            pairs_.pop_back();
        } else {
            ++i;
        }
    }
}

void PhysicsModule::BuildFixture(Collider2D* c) {
    if (c->fixture_) {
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
        body = Carrier();
        CarriedPose(*c, center, angle);
        c->builtPosition_ = center;
        c->builtAngle_ = angle;
    } else if (rb) {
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
    def.density = carried ? 0.0f : c->density_;  // the carrier's mass is of no account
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
    if (carried) {
        body->SetAwake(true);  // as a new body would be
    } else if (rb && rb->mass_ > 0 && body->GetType() == b2_dynamicBody) {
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
        b2Vec2 v = body->GetLinearVelocity();
        if (fr & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
        if (fr & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
        body->SetLinearVelocity(v);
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
        b2Vec2 v = body->GetLinearVelocity();
        bool moved = false;
        if ((fr & RigidbodyConstraints2D::FreezePositionX) && p.x != rb->frozen_.x) {
            p.x = rb->frozen_.x;
            moved = true;
        }
        if ((fr & RigidbodyConstraints2D::FreezePositionY) && p.y != rb->frozen_.y) {
            p.y = rb->frozen_.y;
            moved = true;
        }
        if (fr & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
        if (fr & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
        body->SetLinearVelocity(v);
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
        if (rb->carried_) {
            MoveCarried(rb);
            continue;
        }
        if (!rb->body_) {
            CreateBody(rb);
        } else {
            PushTransform(rb);
        }
    }
    if (carriedMoved_) {
        // Box2D looks for the contacts of moved shapes at the start of the next step only when
        // a body was placed since the last one; a body without fixtures placed where it is
        // says so without touching the broad phase.
        placed_->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
        carriedMoved_ = false;
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (c->shapeDirty_ || !c->fixture_) {
            BuildFixture(c);
            continue;
        }
        const Transform& t = c->transform();
        if (!Near(WorldScale(t), c->builtScale_, 1e-4f) || c->gameObject().layer() != c->builtLayer_) {
            BuildFixture(c);
        } else if (c->ownBody_) {
            SyncStatic(c);
        } else if (c->rigidbody_ && c->rigidbody_->carried_) {
            // Moved with its body above.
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
    Dispatch();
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
            pairIndex_[key] = pairs_.size();
            pairs_.push_back(Pair{key, ev.a, ev.b, true});
            deliveries_.push_back(Delivery{Phase::Enter, ev.a, ev.b});
        } else {
            if (it == pairIndex_.end()) continue;
            size_t i = it->second;
            bool fresh = pairs_[i].fresh;
            pairIndex_.erase(it);
            if (i + 1 != pairs_.size()) {
                pairs_[i] = pairs_.back();
                pairIndex_[pairs_[i].key] = i;
            }
            pairs_.pop_back();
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
}
