#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/object/EngineModule.h"
#include "platform/frame/PoolResource.h"
#include "platform/physics/PhysicsWorld.h"

class Collider2D;
class Rigidbody2D;
class Transform;

// The physics of the running engine: after every round of FixedUpdate it
// brings the bodies up to date with the transforms that game code moved,
// steps Box2D, writes the bodies back to their transforms, sweeps the
// colliders of bodies moved by the game and then delivers the trigger events
// of that step, to the components of both objects: enters and exits in the
// order Box2D reported them, then those of the sweeps by the time they
// happened, then stays for the pairs that were already touching.
//
// Colliders of bodies moved by the game (Rigidbody2D::SetMovedByGame) are not
// in Box2D at all. After each step each one is swept from where the last step
// left its centre to where it is now, against the fixtures of the world. Such
// a pair enters when the moving shape first touches the other, stays while it
// touches it at the end of each step and exits where along the sweep it stops
// touching: a shell that passes through a block within one step gets both its
// Enter and its Exit in that step. The sweep's events of a step are ordered by
// the share of the move at which they happen, then by the two colliders' ids,
// so their order depends neither on the length of the step nor on Box2D's tree.
//
// A collider or body that is switched off leaves the world at once; its
// contacts end silently (no Exit on either side) and nothing keeps a pointer
// to it. Every event is checked again just before it is delivered, so a
// handler that switches objects off never gets an event about them.
//
// Every other change reaches Box2D in one place, Sync (before each step and
// each query): new bodies and colliders, rebuilt fixtures and the settings of
// bodies (type, constraints, mass, simulated), in the order they were asked
// for. While Box2D steps, its world is locked: a removal then cuts the Box2D
// objects loose from the component and destroys them after the step, and a
// sync or a query asserts (in debug builds; it does nothing otherwise).
class PhysicsModule : public EngineModule {
public:
    PhysicsModule();
    ~PhysicsModule() override;

    // The module of the current engine, added on first use; null without an engine.
    static PhysicsModule* Current();
    // The module of the current engine if it has one (never adds it).
    static PhysicsModule* Find();

    PhysicsWorld& world() { return world_; }

    void AfterFixedUpdate(float fixedDeltaTime) override;
    void OnComponentDestroyed(Component& component) override;
    void OnShutdown() override;

    // Builds what is pending and moves bodies whose transforms were moved.
    // Runs before every step and before every query.
    void Sync();

    // Used by the components.
    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    void Add(Rigidbody2D* rb);
    void Remove(Rigidbody2D* rb);
    // Queue a rebuild: the collider's fixture, or the body's settings.
    void Rebuild(Collider2D* c);
    void Rebuild(Rigidbody2D* rb);
    // Applies the body's queued settings now (before its Box2D body is read or written).
    void SettleBody(Rigidbody2D* rb);
    // Whether Box2D is stepping now (its world is locked).
    bool stepping() const { return stepping_; }
    Collider2D* ColliderById(uint32_t id) const;

    // The queries' part for colliders moved by the game, which Box2D does not hold: those that
    // overlap the circle (appended, in the order they joined), and the nearest along the ray if
    // it is nearer than what `hit` holds (none when its tag is null), which it then replaces.
    void OverlapCarried(b2Vec2 center, float radius, uint32_t layerMask, std::vector<Collider2D*>& out) const;
    bool RayCastCarried(b2Vec2 origin, b2Vec2 direction, float distance, uint32_t layerMask,
                        PhysicsWorld::RayHit& hit, Collider2D*& collider) const;
    // Whether the point lies inside a collider moved by the game.
    static bool CarriedContains(const Collider2D& c, b2Vec2 point);

    // Trigger pairs touching now.
    int TouchingPairs() const { return static_cast<int>(pairs_.size()); }
    int BodyCount() { return world_.World().GetBodyCount(); }

private:
    struct Pair {
        uint64_t key;
        uint32_t a, b;
        bool fresh;           // began in this step: no Stay yet
        bool swept = false;   // b is moved by the game: the sweep keeps this pair
        bool seen = false;    // the sweep of this step met it
        bool leaving = false;  // entered and left in this step: goes once both are delivered
    };
    enum class Phase : uint8_t { Enter, Stay, Exit };
    struct Delivery {
        Phase phase;
        uint32_t a, b;
    };
    // An event of the sweep: at `time` (share of the move) the pair (a, b) began or ended.
    struct SweptEvent {
        float time;
        uint64_t key;
        uint32_t a, b;
        bool began;
    };
    static uint64_t Key(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32 | b) : (uint64_t(b) << 32 | a); }
    void MarkSubtreeDirty(Transform& t);
    // Closes up the places that removed bodies and colliders left in the lists (order kept).
    void CloseHoles();
    void ApplyBodySettings(Rigidbody2D* rb);
    // Takes the fixtures of the colliders built on the body out of Box2D (built again by the sync).
    void ReleaseCollidersOf(Rigidbody2D* rb);
    // Box2D objects removed during the step, destroyed once it is over.
    void DestroyDoomed();
    void ApplyMass(Rigidbody2D* rb);
    void CreateBody(Rigidbody2D* rb);
    void DestroyBody(Rigidbody2D* rb);
    void BuildFixture(Collider2D* c);
    void DestroyFixture(Collider2D* c);
    // Takes the collider's fixture (or its own body) out of Box2D, dropping the events that causes.
    void ReleaseFixture(Collider2D* c);
    void DropPairsOf(uint32_t id);
    // Bodies moved by the game keep their colliders out of Box2D (see Rigidbody2D::SetMovedByGame).
    static bool ShouldCarry(const Rigidbody2D& rb);
    static bool Built(const Collider2D& c);
    // Where a collider moved by the game is now: its object's position and angle.
    static b2Transform CarriedPose(const Collider2D& c);
    // Sweeps every collider moved by the game over its move in this step (events into swept_).
    void SweepCarried();
    void AddPair(uint32_t a, uint32_t b, bool swept);
    void RemovePairAt(size_t i);
    void PushTransform(Rigidbody2D* rb);
    void PullTransform(Rigidbody2D* rb);
    void SyncStatic(Collider2D* c);
    void Dispatch();
    bool StillPaired(uint32_t a, uint32_t b) const;

    PhysicsWorld world_;
    // In the order they joined (that order is the order Box2D hears of their moves); a removed
    // one leaves a null, closed up by the next Sync, so removal is by index.
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    bool holes_ = false;
    // Bodies whose settings changed, in the order they were changed.
    std::vector<Rigidbody2D*> pendingSettings_;
    std::vector<b2Fixture*> doomedFixtures_;
    std::vector<b2Body*> doomedBodies_;
    // The colliders of bodies moved by the game (in no particular order: the sweep's events are
    // sorted). Each knows its place in it.
    std::vector<Collider2D*> carried_;
    std::vector<PhysicsWorld::SweepTarget> targets_;  // gathered once a step for all the sweeps
    std::vector<PhysicsWorld::SweepHit> hits_;
    std::vector<SweptEvent> swept_;
    size_t leaving_ = 0;  // pairs marked leaving
    // Pooled shells leave and join the tables every shot, and trigger pairs come and go every
    // step: the tables' nodes come from a pool that keeps freed ones, so steady play allocates
    // nothing. Declared before the tables, so it outlives them.
    pools::UnsynchronizedPool nodes_;
    pools::unordered_map<uint32_t, Collider2D*> byId_{&nodes_};
    std::vector<Pair> pairs_;
    pools::unordered_map<uint64_t, size_t> pairIndex_{&nodes_};
    std::vector<PhysicsWorld::ContactEvent> events_;
    std::vector<Delivery> deliveries_;
    uint32_t nextId_ = 1;
    bool stepping_ = false;
};
