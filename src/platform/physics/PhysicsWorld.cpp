#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/frame/Log.h"

class PhysicsWorld::Listener : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld& w) : w_(w) {}
    void BeginContact(b2Contact* c) override {
        if (!c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor()) return;
        const PhysicsShapeTag* a = TagOf(c->GetFixtureA());
        const PhysicsShapeTag* b = TagOf(c->GetFixtureB());
        if (a && b) w_.events_.push_back({a->id, b->id, true});
    }
    void EndContact(b2Contact* c) override {
        if (!c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor()) return;
        const PhysicsShapeTag* a = TagOf(c->GetFixtureA());
        const PhysicsShapeTag* b = TagOf(c->GetFixtureB());
        if (a && b) w_.events_.push_back({a->id, b->id, false});
    }

private:
    PhysicsWorld& w_;
};

class PhysicsWorld::Filter : public b2ContactFilter {
public:
    explicit Filter(PhysicsWorld& w) : w_(w) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const PhysicsShapeTag* a = TagOf(fa);
        const PhysicsShapeTag* b = TagOf(fb);
        if (!a || !b) return true;
        return w_.LayersCollide(a->layer, b->layer);
    }

private:
    PhysicsWorld& w_;
};

std::string PhysicsWorld::Box2DVersionError(int major, int minor, int revision) {
    if (major == kBox2DMajor && minor == kBox2DMinor && revision == kBox2DRevision) return {};
    return "Box2D 2.4.1 is required (its library reports " + std::to_string(kBox2DMajor) + "." +
           std::to_string(kBox2DMinor) + "." + std::to_string(kBox2DRevision) +
           "), but this program runs with a Box2D that reports " + std::to_string(major) + "." + std::to_string(minor) +
           "." + std::to_string(revision) + " (install libbox2d 2.4.1)";
}

std::string PhysicsWorld::LoadedBox2DVersionError() {
    return Box2DVersionError(b2_version.major, b2_version.minor, b2_version.revision);
}

namespace {
// Checked before the first world is made: a world of another Box2D would misbehave quietly.
bool CheckLoadedBox2D() {
    const std::string error = PhysicsWorld::LoadedBox2DVersionError();
    if (error.empty()) return true;
    Log::Error(error);
    std::abort();
}
}  // namespace

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>(*this)) {
    static const bool supported = CheckLoadedBox2D();
    static_cast<void>(supported);
    matrix_.fill(0xFFFFFFFFu);
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
    // Discrete collision: Box2D's time of impact of dynamic bodies against static ones is off.
    // Fast small things are moved by the game and swept (PhysicsModule); a solid dynamic body
    // that moves more than its own size in one step could pass a static one.
    world_->SetContinuousPhysics(false);
    events_.reserve(512);
}

PhysicsWorld::~PhysicsWorld() {
    // Bodies still in the world are destroyed with it; their end-of-contact
    // calls must not reach a listener that is gone.
    world_->SetContactListener(nullptr);
    world_.reset();
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (matrix_[a] >> b) & 1u;
}

void PhysicsWorld::Step(float dt) {
    if (dt <= 0) return;
    world_->Step(dt, 8, 3);
}

void PhysicsWorld::TakeContacts(std::vector<ContactEvent>& events) {
    events.clear();
    events.swap(events_);
}

void PhysicsWorld::OverlapCircle(b2Vec2 center, float radius, uint32_t layerMask,
                                 std::vector<const PhysicsShapeTag*>& out) {
    if (!(radius > 0) || !std::isfinite(center.x) || !std::isfinite(center.y)) return;
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform xf;
    xf.SetIdentity();
    xf.p = center;
    struct Query : b2QueryCallback {
        const b2CircleShape* circle;
        const b2Transform* xf;
        uint32_t mask;
        std::vector<const PhysicsShapeTag*>* out;
        bool ReportFixture(b2Fixture* f) override {
            const PhysicsShapeTag* tag = TagOf(f);
            if (!tag || !((mask >> (tag->layer & 31)) & 1u)) return true;
            if (!f->GetBody()->IsEnabled()) return true;
            if (b2TestOverlap(circle, 0, f->GetShape(), 0, *xf, f->GetBody()->GetTransform())) out->push_back(tag);
            return true;
        }
    } q;
    q.circle = &circle;
    q.xf = &xf;
    q.mask = layerMask;
    q.out = &out;
    b2AABB box;
    box.lowerBound = center - b2Vec2(radius, radius);
    box.upperBound = center + b2Vec2(radius, radius);
    world_->QueryAABB(&q, box);
}

namespace {
// The share of the move of `moving` at which it first touches `fixed`, by b2ShapeCast. The cast
// stops a polygon skin short of what b2TestOverlap calls touching, so the moving shape is given
// that skin. It reports a start already touching (within its tolerance) as no hit with no
// iteration made, which counts here as touching at 0.
bool FirstTouch(const b2Shape& fixed, const b2Transform& fixedPose, const b2Shape& moving, const b2Transform& from,
                b2Vec2 translation, float& lambda) {
    b2ShapeCastInput in;
    in.proxyA.Set(&fixed, 0);
    in.proxyB.Set(&moving, 0);
    in.proxyB.m_radius += b2_polygonRadius;
    in.transformA = fixedPose;
    in.transformB = from;
    in.translationB = translation;
    b2ShapeCastOutput out;
    if (b2ShapeCast(&out, &in)) {
        lambda = std::clamp(out.lambda, 0.0f, 1.0f);
        return true;
    }
    if (out.iterations == 0) {
        lambda = 0.0f;
        return true;
    }
    return false;
}
}  // namespace

bool PhysicsWorld::ContactInterval(const b2Shape& moving, const b2Transform& from, b2Vec2 translation,
                                   const b2Shape& other, const b2Transform& otherPose, SweepHit& hit) {
    b2Transform to = from;
    to.p += translation;
    const bool startIn = b2TestOverlap(&moving, 0, &other, 0, from, otherPose);
    const bool still = translation.x == 0.0f && translation.y == 0.0f;
    const bool endIn = still ? startIn : b2TestOverlap(&moving, 0, &other, 0, to, otherPose);
    if (still && !startIn) return false;
    float enter = 0.0f;
    if (!startIn && !FirstTouch(other, otherPose, moving, from, translation, enter)) {
        if (!endIn) return false;
        enter = 1.0f;  // (only by rounding: the cast passed a shape it ends in)
    }
    float leave = 1.0f;
    if (!endIn) {
        // Cast back from the end: the first touch going back is the last one going forward.
        float back = 0.0f;
        leave = FirstTouch(other, otherPose, moving, to, -translation, back) ? std::max(enter, 1.0f - back) : enter;
    }
    hit.enter = enter;
    hit.leave = leave;
    hit.touchingAtEnd = endIn;
    return true;
}

void PhysicsWorld::GatherSweepTargets(std::vector<SweepTarget>& out) {
    out.clear();
    // Wider than the exact test's tolerances: b2TestOverlap's and the cast's (the moving shape's
    // skin of b2_polygonRadius and the cast's target distance, a few hundredths at most).
    const b2Vec2 margin(b2_aabbExtension, b2_aabbExtension);
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        if (!b->IsEnabled()) continue;
        const b2Transform& pose = b->GetTransform();
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            const PhysicsShapeTag* tag = TagOf(f);
            if (!tag) continue;
            const b2Shape* shape = f->GetShape();
            SweepTarget t;
            shape->ComputeAABB(&t.box, pose, 0);
            for (int32 child = 1; child < shape->GetChildCount(); ++child) {
                b2AABB more;
                shape->ComputeAABB(&more, pose, child);
                t.box.Combine(more);
            }
            t.box.lowerBound -= margin;
            t.box.upperBound += margin;
            t.fixture = f;
            t.tag = tag;
            out.push_back(t);
        }
    }
    std::sort(out.begin(), out.end(), [](const SweepTarget& a, const SweepTarget& b) {
        return a.box.lowerBound.x < b.box.lowerBound.x;
    });
}

bool PhysicsWorld::SweptBox(const b2Shape& shape, const b2Transform& from, b2Vec2 translation, b2AABB& box) {
    if (!std::isfinite(from.p.x) || !std::isfinite(from.p.y) || !std::isfinite(translation.x) ||
        !std::isfinite(translation.y)) {
        return false;
    }
    b2Transform to = from;
    to.p += translation;
    b2AABB end;
    shape.ComputeAABB(&box, from, 0);
    shape.ComputeAABB(&end, to, 0);
    box.Combine(end);
    return true;
}

void PhysicsWorld::SweepAgainst(const b2Fixture& f, const PhysicsShapeTag& tag, const b2Shape& shape,
                                const b2Transform& from, b2Vec2 translation, int layer, bool sensor,
                                std::vector<SweepHit>& out) const {
    if (!(sensor || f.IsSensor()) || !LayersCollide(layer, tag.layer)) return;
    SweepHit hit;
    if (ContactInterval(shape, from, translation, *f.GetShape(), f.GetBody()->GetTransform(), hit)) {
        hit.tag = &tag;
        out.push_back(hit);
    }
}

void PhysicsWorld::Sweep(const b2Shape& shape, const b2Transform& from, b2Vec2 translation, int layer, bool sensor,
                         std::vector<SweepHit>& out) {
    b2AABB box;
    if (!SweptBox(shape, from, translation, box)) return;
    struct Query : b2QueryCallback {
        const PhysicsWorld* world;
        const b2Shape* shape;
        const b2Transform* from;
        b2Vec2 translation;
        int layer;
        bool sensor;
        std::vector<SweepHit>* out;
        bool ReportFixture(b2Fixture* f) override {
            const PhysicsShapeTag* tag = TagOf(f);
            if (tag && f->GetBody()->IsEnabled()) {
                world->SweepAgainst(*f, *tag, *shape, *from, translation, layer, sensor, *out);
            }
            return true;
        }
    } q;
    q.world = this;
    q.shape = &shape;
    q.from = &from;
    q.translation = translation;
    q.layer = layer;
    q.sensor = sensor;
    q.out = &out;
    world_->QueryAABB(&q, box);
}

void PhysicsWorld::Sweep(const std::vector<SweepTarget>& targets, const b2Shape& shape, const b2Transform& from,
                         b2Vec2 translation, int layer, bool sensor, std::vector<SweepHit>& out) const {
    b2AABB box;
    if (!SweptBox(shape, from, translation, box)) return;
    for (const SweepTarget& t : targets) {
        if (t.box.lowerBound.x > box.upperBound.x) break;  // and every one after it
        if (t.box.upperBound.x < box.lowerBound.x || t.box.upperBound.y < box.lowerBound.y ||
            t.box.lowerBound.y > box.upperBound.y) {
            continue;
        }
        SweepAgainst(*t.fixture, *t.tag, shape, from, translation, layer, sensor, out);
    }
}

bool PhysicsWorld::RayCast(b2Vec2 origin, b2Vec2 direction, float distance, uint32_t layerMask, RayHit* hit) {
    float len = direction.Length();
    if (!(len > 0) || !(distance > 0) || !std::isfinite(len) || !std::isfinite(distance) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y)) {
        return false;
    }
    b2Vec2 d = (1.0f / len) * direction;
    b2Vec2 end = origin + distance * d;
    struct Cast : b2RayCastCallback {
        uint32_t mask;
        RayHit best;
        float fraction = 2.0f;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
            const PhysicsShapeTag* tag = TagOf(f);
            if (!tag || !((mask >> (tag->layer & 31)) & 1u)) return -1.0f;  // ignore, go on
            if (fr < fraction) {
                fraction = fr;
                best.tag = tag;
                best.point = p;
                best.normal = n;
            }
            return fr;  // clip the ray: only nearer fixtures are reported from here on
        }
    } c;
    c.mask = layerMask;
    world_->RayCast(&c, origin, end);
    if (!c.best.tag) return false;
    c.best.distance = c.fraction * distance;
    if (hit) *hit = c.best;
    return true;
}
