#include "platform/object/GameObject.h"

#include "platform/object/Component.h"
#include "platform/frame/Log.h"
#include "platform/object/World.h"

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject*& GameObject::ConstructingOwner() {
    static GameObject* owner = nullptr;
    return owner;
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    World* w = World::Current();
    if (!w) {
        Log::Error("GameObject.Create: no engine is running");
        return nullptr;
    }
    return w->CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) {
    World* w = World::Current();
    return w ? w->FindByName(name, false) : nullptr;
}

GameObject* GameObject::FindIncludingInactive(std::string_view name) {
    World* w = World::Current();
    return w ? w->FindByName(name, true) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    World* w = World::Current();
    return w ? w->FindByTag(tag) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    if (World* w = World::Current()) w->FindAllByTag(tag, out);
    return out;
}

GameObject* GameObject::parent() const {
    Transform* p = transform_.parent();
    return p ? &p->gameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (born_) world_->ApplyActiveChange(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, bool upd, bool late, bool fixed, bool hearsInvisible) {
    Component* raw = c.get();
    raw->hearsBecameInvisible_ = hearsInvisible;
    if (hearsInvisible) ++invisibleListeners_;
    components_.push_back(std::move(c));
    world_->OnComponentAdded(raw, upd, late, fixed);
}

void GameObject::SendTrigger(TriggerPhase phase, Collider2D* other) {
    if (destroyQueued_ || !activeInHierarchy_) return;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->live_) continue;
        switch (phase) {
            case TriggerPhase::Enter: c->OnTriggerEnter2D(other); break;
            case TriggerPhase::Stay: c->OnTriggerStay2D(other); break;
            case TriggerPhase::Exit: c->OnTriggerExit2D(other); break;
        }
        if (!activeInHierarchy_) break;  // a handler switched the object off
    }
}

void GameObject::SendBecameInvisible() {
    if (destroyQueued_) return;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->live_) c->OnBecameInvisible();
    }
}
