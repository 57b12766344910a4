#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/object/Handle.h"

class Component;
class Engine;
class GameObject;
class Template;
class Transform;

// All objects of the running game and the rules of their lifecycle: birth (Awake/OnEnable),
// activation changes, deferred destruction, lookups. Components are kept in creation order in
// flat lists per update phase, so a frame walks arrays and allocates nothing.
class World {
public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the current engine (null when none runs).
    static World* Current();

    Engine& engine() const { return engine_; }

    GameObject* CreateObject(std::string name, GameObject* parent);

    // Copies a template: builds it, places it under parent at the world position and rotation
    // (Euler degrees) given, then runs Awake/OnEnable of its active components before it
    // returns. A null template gives null and an error line.
    GameObject* Instantiate(const Template* tpl, Transform* parent = nullptr);
    GameObject* Instantiate(const Template* tpl, Transform* parent, const glm::vec3& position,
                            const glm::vec3& eulerDegrees = glm::vec3(0.0f));

    // Objects created between BeginBuild and the matching EndBuild are born together at the
    // outermost EndBuild: all their Awakes run first (creation order), then their OnEnables.
    // Scenes and templates are built this way so their components can wire each other up.
    void BeginBuild();
    void EndBuild();

    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    // Lookups (skip objects queued for destruction).
    GameObject* FindByName(std::string_view name, bool includeInactive) const;
    GameObject* FindByTag(std::string_view tag) const;
    void FindAllByTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const;
    const std::vector<GameObject*>& objects() const { return objects_; }  // may hold nulls mid-frame
    std::size_t liveObjectCount() const;

    // --- Frame phases, called by the engine ------------------------------------------------
    void RunFixedUpdate();
    void RunStartAndUpdate();
    void RunLateUpdate();
    void ProcessDestroys();  // end of frame
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    // Destroys every root object (with OnDisable/OnDestroy); keepPersistent keeps the ones
    // marked to survive scene changes.
    void DestroyAll(bool keepPersistent);

    // --- Used by GameObject and Component ----------------------------------------------------
    void OnComponentAdded(Component* c, bool upd, bool late, bool fixed);
    void ApplyActiveChange(GameObject& root);
    void ApplyEnabledChange(Component& c);

private:
    // Both Instantiates: the pose is set only where one is given (null: the template's own).
    GameObject* Copy(const Template* tpl, Transform* parent, const glm::vec3* position, const glm::vec3* eulerDegrees);
    void Birth(std::vector<GameObject*>& objs);
    // Awake and OnDestroy of one component, with its scene instance bound around them.
    static void Wake(Component& c);
    static void Bury(Component& c);
    void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const;
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* c);
    void GoLive(Component& c);
    void GoDead(Component& c);
    // The lists of live components with an Update, LateUpdate or FixedUpdate are kept in the
    // order the components were added: switched on, one goes back to its place.
    static std::vector<Component*>::iterator LiveSlot(std::vector<Component*>& list, const Component& c);
    static void Enlist(std::vector<Component*>& list, Component& c);
    static void Delist(std::vector<Component*>& list, Component& c);
    // Calls `call` on each started component of a live list in order. One added during the pass
    // waits for the next; one switched on during it is called when its place comes, one switched
    // off before its turn is not.
    template <class Call>
    void RunLive(const std::vector<Component*>& list, Call call);
    void StopBehaviour(Component& c);
    void CompactLists();
    std::vector<GameObject*>& Scratch();
    void ReleaseScratch();

    Engine& engine_;
    std::vector<GameObject*> objects_;  // owning, creation order; compacted at the end of a frame
    std::vector<Component*> all_;       // creation order
    // Live components only (a pool's thousand switched-off copies are not walked every frame).
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    std::vector<Component*> fixedUpdates_;
    std::uint64_t nextAddedOrder_ = 0;
    std::uint64_t liveListChanges_ = 0;
    std::vector<Component*> startQueue_;
    std::size_t settledStarts_ = 0;   // queue length after the last start pass
    bool liveStartsPending_ = false;  // that pass kept a live component for the next frame
    std::vector<std::vector<GameObject*>> buildStack_;
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<GameObject*> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    // A deque: a nested Scratch() (a hook that changes activation inside a destroy) must not move
    // the vectors the outer calls are still walking.
    std::deque<std::vector<GameObject*>> scratch_;
    std::size_t scratchDepth_ = 0;
    std::uint64_t nextSerial_ = 1;
    bool tearingDown_ = false;
};

// The usual free-standing calls of game code, on the current world.
GameObject* Instantiate(const Template* tpl, Transform* parent = nullptr);
GameObject* Instantiate(const Template* tpl, Transform* parent, const glm::vec3& position,
                        const glm::vec3& eulerDegrees = glm::vec3(0.0f));
void Destroy(GameObject* object);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);

#include "platform/object/GameObject.h"

template <class T>
T* World::FindComponent(bool includeInactive) const {
    for (GameObject* o : objects_) {
        if (!o || o->IsDestroyQueued() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (GameObject* o : objects_) {
        if (!o || o->IsDestroyQueued() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
}
