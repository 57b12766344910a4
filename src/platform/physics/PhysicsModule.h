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
// steps Box2D, writes the bodies back to their transforms and then delivers
// the trigger events of that step, to the components of both objects:
// enters and exits in the order Box2D reported them, then stays for the
// pairs that were already touching.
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

    // Trigger pairs touching now.
    int TouchingPairs() const { return static_cast<int>(pairs_.size()); }
    int BodyCount() { return world_.World().GetBodyCount(); }

private:
    struct Pair {
        uint64_t key;
        uint32_t a, b;
        bool fresh;  // began in this step: no Stay yet
    };
    enum class Phase : uint8_t { Enter, Stay, Exit };
    struct Delivery {
        Phase phase;
        uint32_t a, b;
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
    // Bodies moved by the game ride on carrier_ (see Rigidbody2D::SetMovedByGame).
    static bool ShouldCarry(const Rigidbody2D& rb);
    b2Body* Carrier();
    // The pose of a carried collider's shape on the carrier: where it is in the world.
    static void CarriedPose(const Collider2D& c, glm::vec2& center, float& angle);
    void MoveCarriedShape(Collider2D* c, const glm::vec2& center, float angle);
    // Moves the carried colliders of the body whose objects game code moved.
    void MoveCarried(Rigidbody2D* rb);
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
    // One dynamic body without gravity or speed, at the origin, that holds the colliders of
    // every body the game moves itself (made at first use).
    b2Body* carrier_ = nullptr;
    b2Body* placed_ = nullptr;  // see Sync
    bool carriedMoved_ = false;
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
