#pragma once
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/object/GameObject.h"
#include "platform/object/Handle.h"
#include "platform/object/InvokeScheduler.h"
#include "platform/object/Object.h"
#include "platform/object/Routine.h"

class Collider2D;  // physics collider, defined by the physics layer
class Transform;

// Base of every behaviour attached to a game object. The engine calls the hooks below; all
// are optional. Order of a component's life:
//   Awake (once, when its object is first active in the hierarchy)
//   OnEnable (after Awake, and on every later activation or enabling)
//   Start (once, before its first Update)
//   FixedUpdate / Update / LateUpdate (while active and enabled)
//   OnDisable (on every deactivation, and before OnDestroy)
//   OnDestroy (once, if Awake ran)
// Components are created with GameObject::AddComponent<T>(args...); inside T's constructor
// gameObject() is already valid.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    const std::string& name() const { return owner_->name(); }
    const std::string& tag() const { return owner_->tag(); }
    bool CompareTag(std::string_view t) const { return owner_->CompareTag(t); }

    // A disabled component gets no Start/Update/LateUpdate/FixedUpdate/triggers; its routines
    // and scheduled calls carry on.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Awake has run, the component is enabled and its object is active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const {
        return owner_->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return owner_->GetComponentInChildren<T>(includeInactive);
    }

    // --- Hooks, called by the engine -------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerStay2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // --- Timed routines ---------------------------------------------------------------------
    // Runs the routine at once up to its first wait. Fails with an error line (and returns an
    // empty handle) when the object is not active in the hierarchy. The name, if given, must
    // outlive the routine (a string literal) and lets StopCoroutine(name) find it.
    RoutineHandle StartCoroutine(Routine routine, const char* name = nullptr);
    void StopCoroutine(RoutineHandle handle);
    void StopCoroutine(const char* name);
    void StopAllCoroutines();

    // --- Scheduled calls, named by member function -------------------------------------------
    // Run on scaled time; survive deactivation and disabling, end with destruction.
    template <class T>
    void Invoke(void (T::*method)(), double delay) {
        ScheduleInvoke(InvokeKey::Of(method), &CallMember<T>, delay, -1.0);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), double delay, double interval) {
        ScheduleInvoke(InvokeKey::Of(method), &CallMember<T>, delay, interval);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvokeKey(InvokeKey::Of(method));
    }
    void CancelInvoke();
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return IsInvokingKey(InvokeKey::Of(method));
    }
    bool IsInvoking() const;

protected:
    // The world calls this with true just before Awake and with false just after OnDestroy.
    // SceneInstance<T> publishes the component as T::instance here; nothing else overrides it.
    virtual void BindInstance(bool bind) {}

private:
    friend class World;
    friend class RoutineScheduler;
    friend class InvokeScheduler;
    friend class GameObject;

    template <class T>
    static void CallMember(Component* self, const InvokeKey& key) {
        void (T::*method)();
        std::memcpy(&method, key.bytes, sizeof(method));
        (static_cast<T*>(self)->*method)();
    }
    void ScheduleInvoke(const InvokeKey& key, InvokeScheduler::Thunk thunk, double delay, double interval);
    void CancelInvokeKey(const InvokeKey& key);
    bool IsInvokingKey(const InvokeKey& key) const;

    GameObject* owner_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;       // awoken && enabled && active in hierarchy
    bool destroyed_ = false;  // OnDestroy ran
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    bool hasFixedUpdate_ = true;
    bool hearsBecameInvisible_ = true;
    std::uint64_t addedOrder_ = 0;  // the world's count of components when it was added
    int routineCount_ = 0;
    int invokeCount_ = 0;
};
