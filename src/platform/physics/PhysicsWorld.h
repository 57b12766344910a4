#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the physics world knows of a fixture's owner: an id and the scene
// layer (0..31) that the layer matrix filters on. Owned by the collider;
// the fixture's user data points at it.
struct PhysicsShapeTag {
    uint32_t id = 0;
    int layer = 0;
};

// The Box2D world of a scene: gravity (0, −9.81), the layer collision matrix,
// the contacts that touch a trigger (collected during the step, handed out
// after it, never acted on inside Box2D's callbacks), the two queries and the
// sweep of a shape that is not in the world.
//
// Box2D only makes contacts where at least one of the two bodies is dynamic:
// a body that must meet static ground or other static bodies has to be dynamic.
// Collision is discrete (no time of impact): what moves fast is moved by the game
// and swept by the physics module.
class PhysicsWorld {
public:
    // The one Box2D this engine is written against, 2.4.1: the sweep relies on how its b2ShapeCast
    // reports a start that already touches. Its library reports itself (b2_version) as 2.4.0, as
    // Box2D 2.4.1 was released (and 2.4.2 as 2.4.1), so that is the version accepted at run time;
    // the build checks the package's own version, which does tell 2.4.0 from 2.4.1.
    static constexpr int kBox2DMajor = 2, kBox2DMinor = 4, kBox2DRevision = 0;
    // Empty for the version 2.4.1 reports; otherwise the error to stop with, naming both.
    static std::string Box2DVersionError(int major, int minor, int revision);
    // The same for the Box2D this program runs with (b2_version of the loaded library).
    static std::string LoadedBox2DVersionError();

    // Stops the program (after the error line) when the loaded Box2D is not 2.4.1.
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    b2World& World() { return *world_; }

    void SetGravity(b2Vec2 g) { world_->SetGravity(g); }
    b2Vec2 Gravity() const { return world_->GetGravity(); }

    // Whether colliders of layers a and b meet (both ways). All pairs meet by default.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // One step of `dt` seconds. Trigger contacts that began or ended during it
    // (or since the last step, through bodies being switched off or removed)
    // are kept until the next TakeContacts.
    void Step(float dt);

    // Ids, not pointers: an end of contact can be reported while a fixture is
    // being removed, and its owner may be gone by the time the event is read.
    struct ContactEvent {
        uint32_t a;
        uint32_t b;
        bool began;
    };
    // Moves the collected events out, in the order they happened (the buffers are reused).
    void TakeContacts(std::vector<ContactEvent>& events);
    bool HasContactEvents() const { return !events_.empty(); }
    // Forgets the events reported since `mark` (a fixture rebuilt in place
    // should not look like a contact that ended).
    size_t EventMark() const { return events_.size(); }
    void DropEventsSince(size_t mark) {
        if (mark < events_.size()) events_.resize(mark);
    }

    // Every fixture that overlaps the circle, in the order Box2D reports them,
    // limited to the layers in `layerMask`. Appends the tags to `out`.
    void OverlapCircle(b2Vec2 center, float radius, uint32_t layerMask, std::vector<const PhysicsShapeTag*>& out);

    struct RayHit {
        const PhysicsShapeTag* tag = nullptr;
        b2Vec2 point{0, 0};
        b2Vec2 normal{0, 0};
        float distance = 0;
    };
    // The first fixture along the ray within `distance`, among the layers in
    // `layerMask`; false when nothing is hit.
    bool RayCast(b2Vec2 origin, b2Vec2 direction, float distance, uint32_t layerMask, RayHit* hit);

    // What a shape moving in a straight line touched on its way: the fixture's tag and the part
    // of the move during which the two touched, from `enter` to `leave` (0 the start of the
    // move, 1 its end; both shapes are convex, so it is one stretch).
    struct SweepHit {
        const PhysicsShapeTag* tag = nullptr;
        float enter = 0;
        float leave = 0;
        bool touchingAtEnd = false;
    };
    // Every fixture that `shape` touches while it moves by `translation` from the pose `from`
    // (its angle kept), against the fixtures where they are now, by the rules of a trigger
    // contact: the layer matrix between `layer` and the fixture's, one of the two a sensor, no
    // fixture of a switched-off body. Appended to `out` (in no particular order).
    void Sweep(const b2Shape& shape, const b2Transform& from, b2Vec2 translation, int layer, bool sensor,
               std::vector<SweepHit>& out);
    // The fixtures a sweep can meet, gathered once for many sweeps in one step (nothing in the
    // world may move or change in between): each with its box where it is now, grown by a margin
    // wider than what the exact test counts as touching, sorted by the box's left edge. With a
    // few dozen fixtures and as many shells in flight (mid-game), gathering them and looking
    // along the list for each shell is cheaper than a query of Box2D's tree for each; with a few
    // shells among a hundred fixtures (the first levels), the gathering costs more.
    struct SweepTarget {
        b2AABB box;
        const b2Fixture* fixture;
        const PhysicsShapeTag* tag;
    };
    void GatherSweepTargets(std::vector<SweepTarget>& out);
    // The same sweep against gathered targets: the same hits.
    void Sweep(const std::vector<SweepTarget>& targets, const b2Shape& shape, const b2Transform& from,
               b2Vec2 translation, int layer, bool sensor, std::vector<SweepHit>& out) const;
    // The stretch of the move of `moving` (from `from`, by `translation`) during which it touches
    // `other` at `otherPose`; false when it never does.
    static bool ContactInterval(const b2Shape& moving, const b2Transform& from, b2Vec2 translation,
                                const b2Shape& other, const b2Transform& otherPose, SweepHit& hit);

    static const PhysicsShapeTag* TagOf(const b2Fixture* f) {
        return reinterpret_cast<const PhysicsShapeTag*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }

private:
    // The box the shape covers over its move; false when the move is not finite.
    static bool SweptBox(const b2Shape& shape, const b2Transform& from, b2Vec2 translation, b2AABB& box);
    // One fixture met by the sweep's box: the trigger rules and the exact test.
    void SweepAgainst(const b2Fixture& f, const PhysicsShapeTag& tag, const b2Shape& shape, const b2Transform& from,
                      b2Vec2 translation, int layer, bool sensor, std::vector<SweepHit>& out) const;

    class Listener;
    class Filter;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    std::array<uint32_t, 32> matrix_;
    std::vector<ContactEvent> events_;
};
