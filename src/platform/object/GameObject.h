#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/object/Handle.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"

class Component;
class Collider2D;
class World;

enum class TriggerPhase { Enter, Stay, Exit };

// A node of the scene: name, tag, layer, active flag, a transform with ordered children and a
// list of components. Create one with GameObject::Create (or Instantiate a template); remove it
// with Destroy(object), which takes effect at the end of the frame, children included.
class GameObject : public Object {
public:
    // Creates an object in the current world. Active, at the origin, under parent if given.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);

    // Lookups over live objects (never one that Destroy was called on), in creation order.
    // Find and FindWithTag see only objects active in the hierarchy, like the editor's lookups;
    // FindGameObjectsWithTag too.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Same, but also inactive objects.
    static GameObject* FindIncludingInactive(std::string_view name);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable/OnDisable (and a first Awake) of every component whose state changes,
    // in this object and its children.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const;
    World& world() const { return *world_; }

    // Destroy was called on this object or an ancestor; it goes away at the end of the frame.
    bool IsDestroyQueued() const { return destroyQueued_; }
    // Kept across scene changes (roots only, like the editor).
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    // First component of type T (or derived) on this object; null when there is none.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its children depth-first in child order. Inactive objects are
    // skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    std::size_t componentCount() const { return components_.size(); }
    Component* GetComponentAt(std::size_t i) const { return components_[i].get(); }

    // Delivers a trigger event to every active and enabled component of this object.
    // Used by the physics layer after its step.
    void SendTrigger(TriggerPhase phase, Collider2D* other);
    // Delivers OnBecameInvisible to every active and enabled component. Used by the renderer.
    void SendBecameInvisible();
    // Whether a component of it has OnBecameInvisible: the renderer watches only such objects.
    bool hearsBecameInvisible() const { return invisibleListeners_ > 0; }

    Handle<GameObject> handle() { return Handle<GameObject>(this); }

private:
    friend class World;
    friend class Transform;
    explicit GameObject(World& world, std::string name);
    void AttachComponent(std::unique_ptr<Component> c, bool upd, bool late, bool fixed, bool hearsInvisible);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_.children()) child->gameObject().CollectInChildren(out, includeInactive);
    }
    static GameObject*& ConstructingOwner();
    friend class Component;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set once the object is born into the world
    bool born_ = false;               // false while a template or scene is still being built
    bool destroyQueued_ = false;
    bool dontDestroyOnLoad_ = false;
    bool freed_ = false;                    // destroyed; memory goes at the end of the frame
    std::uint8_t activationMark_ = 0;       // scratch of World::ApplyActiveChange
    std::uint16_t invisibleListeners_ = 0;  // components that declare OnBecameInvisible
    std::uint64_t serial_ = 0;              // creation order
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

namespace component_detail {
// True when T (or a class between T and Component) declares the hook, so the engine only
// calls Update/LateUpdate/FixedUpdate on components that have one. A hook it cannot see
// (private override) counts as declared.
template <class T>
constexpr bool DeclaresUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool DeclaresLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool DeclaresBecameInvisible() {
    if constexpr (requires { &T::OnBecameInvisible; })
        return !std::is_same_v<decltype(&T::OnBecameInvisible), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool DeclaresFixedUpdate() {
    if constexpr (requires { &T::FixedUpdate; })
        return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    else
        return true;
}
}  // namespace component_detail

// The templates below need the component type complete, and with it Component: whoever adds or
// looks up a T has T's header, which includes Component.h, so this header does not.

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    GameObject*& slot = ConstructingOwner();
    GameObject* previous = slot;
    slot = this;
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    slot = previous;
    T* raw = component.get();
    AttachComponent(std::move(component), component_detail::DeclaresUpdate<T>(),
                    component_detail::DeclaresLateUpdate<T>(), component_detail::DeclaresFixedUpdate<T>(),
                    component_detail::DeclaresBecameInvisible<T>());
    return raw;
}
