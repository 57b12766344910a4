#include "platform/object/World.h"

#include <algorithm>
#include <cstdint>

#include "platform/frame/Assert.h"
#include "platform/object/Component.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/frame/Log.h"
#include "platform/object/Template.h"

World::World(Engine& engine) : engine_(engine) {
    objects_.reserve(1024);
    all_.reserve(2048);
    updates_.reserve(2048);
    lateUpdates_.reserve(256);
    fixedUpdates_.reserve(1024);
    startQueue_.reserve(1024);
    destroyQueue_.reserve(64);
    graveyard_.reserve(64);
}

World::~World() {
    // OnDestroy handlers may create objects while the world goes away; a few rounds catch
    // them, and whatever is left is freed without callbacks.
    tearingDown_ = true;
    for (int i = 0; i < 4 && !objects_.empty(); ++i) DestroyAll(false);
    for (GameObject* o : objects_) delete o;
    objects_.clear();
}

World* World::Current() {
    Engine* e = Engine::Current();
    return e ? &e->world() : nullptr;
}

void World::ReleaseScratch() {
    IB_ASSERT(scratchDepth_ > 0, "a scratch list released twice");
    --scratchDepth_;
}

std::vector<GameObject*>& World::Scratch() {
    if (scratchDepth_ == scratch_.size()) scratch_.emplace_back().reserve(64);
    auto& v = scratch_[scratchDepth_++];
    v.clear();
    return v;
}

// --- Creation ------------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto* obj = new GameObject(*this, std::move(name));
    obj->serial_ = nextSerial_++;
    objects_.push_back(obj);
    if (parent) obj->transform_.SetParent(&parent->transform_, false);
    if (!buildStack_.empty()) {
        buildStack_.back().push_back(obj);
    } else {
        std::vector<GameObject*>& one = Scratch();
        one.push_back(obj);
        Birth(one);
        ReleaseScratch();
    }
    return obj;
}

void World::BeginBuild() { buildStack_.emplace_back(); }

void World::EndBuild() {
    IB_ASSERT(!buildStack_.empty(), "EndBuild without a matching BeginBuild");
    if (buildStack_.empty()) return;
    std::vector<GameObject*> scope = std::move(buildStack_.back());
    buildStack_.pop_back();
    if (!buildStack_.empty()) {
        // An object under a parent that is still being built (a template placed into a scene
        // under construction) is born with that parent.
        for (GameObject* o : scope) o->born_ = true;
        bool changed = true;
        while (changed) {
            changed = false;
            for (GameObject* o : scope) {
                if (!o->born_) continue;
                for (GameObject* p = o->parent(); p; p = p->parent()) {
                    if (!p->born_) {
                        o->born_ = false;
                        changed = true;
                        break;
                    }
                }
            }
        }
        std::vector<GameObject*> now;
        for (GameObject* o : scope) {
            if (o->born_) {
                o->born_ = false;
                now.push_back(o);
            } else {
                buildStack_.back().push_back(o);
            }
        }
        Birth(now);
        return;
    }
    Birth(scope);
}

void World::Birth(std::vector<GameObject*>& objs) {
    for (GameObject* o : objs) o->born_ = true;
    // Parents first: creation order mostly gives it, but re-parenting may not, so resolve by
    // walking up.
    for (GameObject* o : objs) {
        bool active = true;
        for (GameObject* p = o; p; p = p->parent()) {
            if (!p->activeSelf_ || !p->born_ || p->destroyQueued_) {
                active = false;
                break;
            }
        }
        o->activeInHierarchy_ = active;
    }
    // All Awakes, then all OnEnables, so components can find each other in OnEnable.
    for (std::size_t i = 0; i < objs.size(); ++i) {
        GameObject* o = objs[i];
        for (std::size_t k = 0; k < o->components_.size() && o->activeInHierarchy_; ++k) {
            Component* c = o->components_[k].get();
            if (c->awoken_ || c->destroyed_) continue;
            Wake(*c);
        }
    }
    for (std::size_t i = 0; i < objs.size(); ++i) {
        GameObject* o = objs[i];
        for (std::size_t k = 0; k < o->components_.size() && o->activeInHierarchy_; ++k) {
            Component* c = o->components_[k].get();
            if (c->awoken_ && c->enabled_ && !c->live_ && !c->destroyed_) GoLive(*c);
        }
    }
}

void World::Wake(Component& c) {
    c.awoken_ = true;
    c.BindInstance(true);
    c.Awake();
}

void World::Bury(Component& c) {
    c.destroyed_ = true;
    c.OnDestroy();
    c.BindInstance(false);
}

void World::OnComponentAdded(Component* c, bool upd, bool late, bool fixed) {
    c->hasUpdate_ = upd;
    c->hasLateUpdate_ = late;
    c->hasFixedUpdate_ = fixed;
    c->addedOrder_ = nextAddedOrder_++;
    all_.push_back(c);
    GameObject& o = c->gameObject();
    if (o.born_ && o.activeInHierarchy_) {
        Wake(*c);
        if (c->enabled_ && !c->live_ && o.activeInHierarchy_ && !c->destroyed_) GoLive(*c);
    }
}

GameObject* World::Instantiate(const Template* tpl, Transform* parent) { return Copy(tpl, parent, nullptr, nullptr); }

GameObject* World::Instantiate(const Template* tpl, Transform* parent, const glm::vec3& position,
                               const glm::vec3& eulerDegrees) {
    return Copy(tpl, parent, &position, &eulerDegrees);
}

GameObject* World::Copy(const Template* tpl, Transform* parent, const glm::vec3* position,
                        const glm::vec3* eulerDegrees) {
    if (!tpl) {
        Log::Error("Instantiate: the template is missing");
        return nullptr;
    }
    BeginBuild();
    GameObject* root = CreateObject(tpl->name(), nullptr);
    tpl->Build(*root);
    if (parent) root->transform_.SetParent(parent, false);
    // Placed before the copy is born, so that its Awake sees where it is.
    if (position) root->transform_.SetPosition(*position);
    if (eulerDegrees) root->transform_.SetEulerAngles(*eulerDegrees);
    EndBuild();
    return root;
}

// --- Activation ----------------------------------------------------------------------------

std::vector<Component*>::iterator World::LiveSlot(std::vector<Component*>& list, const Component& c) {
    return std::lower_bound(list.begin(), list.end(), c.addedOrder_,
                            [](const Component* a, std::uint64_t order) { return a->addedOrder_ < order; });
}

void World::Enlist(std::vector<Component*>& list, Component& c) { list.insert(LiveSlot(list, c), &c); }

void World::Delist(std::vector<Component*>& list, Component& c) {
    auto at = LiveSlot(list, c);
    if (at != list.end() && *at == &c) list.erase(at);
}

void World::GoLive(Component& c) {
    c.live_ = true;
    if (c.hasUpdate_) Enlist(updates_, c);
    if (c.hasLateUpdate_) Enlist(lateUpdates_, c);
    if (c.hasFixedUpdate_) Enlist(fixedUpdates_, c);
    ++liveListChanges_;
    if (!c.started_) startQueue_.push_back(&c);
    c.OnEnable();
}

void World::GoDead(Component& c) {
    c.live_ = false;
    if (c.hasUpdate_) Delist(updates_, c);
    if (c.hasLateUpdate_) Delist(lateUpdates_, c);
    if (c.hasFixedUpdate_) Delist(fixedUpdates_, c);
    ++liveListChanges_;
    c.OnDisable();
}

void World::StopBehaviour(Component& c) {
    if (c.routineCount_ > 0) engine_.routines().StopAll(&c);
}

void World::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const {
    std::size_t first = out.size();
    out.push_back(&root);
    for (std::size_t i = first; i < out.size(); ++i)
        for (Transform* child : out[i]->transform_.children()) out.push_back(&child->gameObject());
}

namespace {
constexpr std::uint8_t kTurnedOn = 1;
constexpr std::uint8_t kTurnedOff = 2;
}  // namespace

void World::ApplyActiveChange(GameObject& root) {
    if (!root.born_) return;
    std::vector<GameObject*>& sub = Scratch();
    CollectSubtree(root, sub);
    // Breadth-first order puts every parent before its children.
    std::size_t turnedOn = 0, turnedOff = 0;
    for (GameObject* o : sub) {
        if (!o->born_) continue;
        GameObject* p = o->parent();
        bool parentActive = p ? (p->born_ && p->activeInHierarchy_) : true;
        bool now = o->activeSelf_ && parentActive && !o->destroyQueued_;
        o->activationMark_ = 0;
        if (now == o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = now;
        o->activationMark_ = now ? kTurnedOn : kTurnedOff;
        (now ? turnedOn : turnedOff)++;
    }
    if (turnedOff) {
        for (GameObject* o : sub) {
            if (o->activationMark_ != kTurnedOff) continue;
            for (std::size_t k = 0; k < o->components_.size(); ++k) {
                Component* c = o->components_[k].get();
                if (c->live_) GoDead(*c);
                StopBehaviour(*c);
            }
        }
        for (GameObject* o : sub)
            if (o->activationMark_ == kTurnedOff) engine_.NotifyObjectDeactivated(*o);
    }
    if (turnedOn) {
        for (GameObject* o : sub) {
            if (o->activationMark_ != kTurnedOn) continue;
            for (std::size_t k = 0; k < o->components_.size() && o->activeInHierarchy_; ++k) {
                Component* c = o->components_[k].get();
                if (c->awoken_ || c->destroyed_) continue;
                Wake(*c);
            }
        }
        for (GameObject* o : sub) {
            if (o->activationMark_ != kTurnedOn) continue;
            for (std::size_t k = 0; k < o->components_.size() && o->activeInHierarchy_; ++k) {
                Component* c = o->components_[k].get();
                if (c->awoken_ && c->enabled_ && !c->live_ && !c->destroyed_) GoLive(*c);
            }
        }
    }
    for (GameObject* o : sub) o->activationMark_ = 0;
    ReleaseScratch();
}

void World::ApplyEnabledChange(Component& c) {
    GameObject& o = c.gameObject();
    if (!c.awoken_ || c.destroyed_ || !o.activeInHierarchy_) return;
    if (c.enabled_ && !c.live_)
        GoLive(c);
    else if (!c.enabled_ && c.live_)
        GoDead(c);
}

// --- Destruction ---------------------------------------------------------------------------

void World::Destroy(GameObject* object) {
    if (!object || object->destroyQueued_) return;
    std::vector<GameObject*>& sub = Scratch();
    CollectSubtree(*object, sub);
    for (GameObject* o : sub) o->destroyQueued_ = true;
    ReleaseScratch();
    destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    componentDestroyQueue_.emplace_back(component);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->parent()) {
        Log::Error("DontDestroyOnLoad only works for root objects");
        return;
    }
    object->dontDestroyOnLoad_ = true;
}

void World::DestroyComponentNow(Component* c) {
    GameObject& o = c->gameObject();
    if (c->live_) GoDead(*c);
    StopBehaviour(*c);
    if (c->invokeCount_ > 0) engine_.invokes().Cancel(c, nullptr);
    if (c->awoken_ && !c->destroyed_) Bury(*c);
    c->destroyed_ = true;
    StopBehaviour(*c);  // OnDestroy may have started one
    if (c->invokeCount_ > 0) engine_.invokes().Cancel(c, nullptr);
    engine_.NotifyComponentDestroyed(*c);
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it != o.components_.end()) {
        if (c->hearsBecameInvisible_) --o.invisibleListeners_;
        componentGraveyard_.push_back(std::move(*it));
        o.components_.erase(it);
    }
}

void World::DestroyNow(GameObject* object) {
    std::vector<GameObject*>& sub = Scratch();
    CollectSubtree(*object, sub);
    object->transform_.Detach();  // out of its parent's child list
    for (GameObject* o : sub) o->freed_ = true;
    for (GameObject* o : sub) {
        o->destroyQueued_ = true;
        bool wasActive = o->activeInHierarchy_;
        o->activeInHierarchy_ = false;
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (c->live_) GoDead(*c);
            StopBehaviour(*c);
        }
        if (wasActive) engine_.NotifyObjectDeactivated(*o);
    }
    for (GameObject* o : sub) {
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (c->awoken_ && !c->destroyed_) Bury(*c);
            c->destroyed_ = true;
            StopBehaviour(*c);
            if (c->invokeCount_ > 0) engine_.invokes().Cancel(c, nullptr);
        }
    }
    // The hooks may have moved objects in or out of the dying subtree (a pool taking its copy
    // back in OnDisable). Whatever left stays out of the living; whatever came in is rescued
    // as a root, so no live object keeps a pointer into freed memory.
    for (GameObject* o : sub) {
        if (o->transform_.parent_ && !o->transform_.parent_->owner_.freed_) o->transform_.Detach();
        for (std::size_t i = 0; i < o->transform_.children_.size();) {
            Transform* child = o->transform_.children_[i];
            if (child->owner_.freed_) {
                ++i;
                continue;
            }
            child->SetParent(nullptr, true);
        }
    }
    for (GameObject* o : sub) {
        for (auto& c : o->components_) engine_.NotifyComponentDestroyed(*c);
        engine_.NotifyObjectDestroyed(*o);
        graveyard_.push_back(o);
    }
    ReleaseScratch();
}

void World::ProcessDestroys() {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    // Destroying may queue more (OnDestroy destroying others); those go in the same pass.
    for (int round = 0; round < 16 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
        for (std::size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
            Component* c = componentDestroyQueue_[i].Get();
            if (c && !c->destroyed_) DestroyComponentNow(c);
        }
        componentDestroyQueue_.clear();
        for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
            GameObject* o = destroyQueue_[i].Get();
            if (o && !o->freed_) DestroyNow(o);
        }
        destroyQueue_.clear();
    }
    CompactLists();
    for (GameObject* o : graveyard_) delete o;
    graveyard_.clear();
    componentGraveyard_.clear();
}

void World::CompactLists() {
    auto dead = [](Component* c) { return c->destroyed_; };
    auto strip = [&](std::vector<Component*>& v) { v.erase(std::remove_if(v.begin(), v.end(), dead), v.end()); };
    strip(all_);
    strip(updates_);
    strip(lateUpdates_);
    strip(fixedUpdates_);
    const std::size_t queued = startQueue_.size();
    strip(startQueue_);
    if (startQueue_.size() != queued) settledStarts_ = SIZE_MAX;  // the next pass must look again
    if (!graveyard_.empty())
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](GameObject* o) { return o->freed_; }),
                       objects_.end());
}

void World::DestroyAll(bool keepPersistent) {
    for (GameObject* o : objects_) {
        if (!o->parent() && !(keepPersistent && o->dontDestroyOnLoad_)) Destroy(o);
    }
    // Objects still being built (an exception escaped a builder) go too.
    buildStack_.clear();
    ProcessDestroys();
}

// --- Lookups -------------------------------------------------------------------------------

GameObject* World::FindByName(std::string_view name, bool includeInactive) const {
    for (GameObject* o : objects_)
        if (!o->destroyQueued_ && (includeInactive || o->activeInHierarchy_) && o->name_ == name) return o;
    return nullptr;
}

GameObject* World::FindByTag(std::string_view tag) const {
    for (GameObject* o : objects_)
        if (!o->destroyQueued_ && o->activeInHierarchy_ && o->tag_ == tag) return o;
    return nullptr;
}

void World::FindAllByTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (GameObject* o : objects_)
        if (!o->destroyQueued_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
}

std::size_t World::liveObjectCount() const {
    std::size_t n = 0;
    for (GameObject* o : objects_)
        if (!o->destroyQueued_) ++n;
    return n;
}

// --- Frame phases --------------------------------------------------------------------------

template <class Call>
void World::RunLive(const std::vector<Component*>& list, Call call) {
    const std::uint64_t end = nextAddedOrder_;
    std::uint64_t changes = liveListChanges_;
    std::size_t i = 0;
    while (i < list.size()) {
        Component* c = list[i];
        const std::uint64_t order = c->addedOrder_;
        if (order >= end) break;
        if (c->started_) call(*c);
        if (liveListChanges_ == changes) {
            ++i;
            continue;
        }
        // The list changed under the call: go on after this component's place.
        changes = liveListChanges_;
        i = static_cast<std::size_t>(
            std::upper_bound(list.begin(), list.end(), order,
                             [](std::uint64_t o, const Component* b) { return o < b->addedOrder_; }) -
            list.begin());
    }
}

void World::RunFixedUpdate() {
    RunLive(fixedUpdates_, [](Component& c) { c.FixedUpdate(); });
}

void World::RunStartAndUpdate() {
    // Components switched off before their first Start (pooled objects) wait in the queue, often
    // by the thousand. Nothing in it can be due unless something was queued since the last pass
    // (every switch-on of an unstarted component queues it) or that pass left a live one behind.
    if (startQueue_.size() != settledStarts_ || liveStartsPending_) {
        const std::size_t due = startQueue_.size();
        for (std::size_t i = 0; i < due; ++i) {
            Component* c = startQueue_[i];
            if (c->live_ && !c->started_) {
                c->started_ = true;
                c->Start();
            }
        }
        // Keep what was queued while the Starts ran, and whatever is not live yet.
        std::size_t keep = 0;
        liveStartsPending_ = false;
        for (std::size_t i = 0; i < startQueue_.size(); ++i) {
            Component* c = startQueue_[i];
            if (!c->started_ && (i >= due || !c->live_)) {
                startQueue_[keep++] = c;
                if (c->live_) liveStartsPending_ = true;
            }
        }
        startQueue_.resize(keep);
        settledStarts_ = keep;
    }

    RunLive(updates_, [](Component& c) { c.Update(); });
}

void World::RunLateUpdate() {
    RunLive(lateUpdates_, [](Component& c) { c.LateUpdate(); });
}

void World::SendApplicationPause(bool paused) {
    const std::size_t n = all_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (all_[i]->live_) all_[i]->OnApplicationPause(paused);
}

void World::SendApplicationQuit() {
    const std::size_t n = all_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (all_[i]->live_) all_[i]->OnApplicationQuit();
}

// --- Free functions ------------------------------------------------------------------------

GameObject* Instantiate(const Template* tpl, Transform* parent) {
    World* w = World::Current();
    return w ? w->Instantiate(tpl, parent) : nullptr;
}

GameObject* Instantiate(const Template* tpl, Transform* parent, const glm::vec3& position,
                        const glm::vec3& eulerDegrees) {
    World* w = World::Current();
    return w ? w->Instantiate(tpl, parent, position, eulerDegrees) : nullptr;
}

void Destroy(GameObject* object) {
    if (World* w = World::Current()) w->Destroy(object);
}

void Destroy(Component* component) {
    if (World* w = World::Current()) w->Destroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (World* w = World::Current()) w->DontDestroyOnLoad(object);
}
