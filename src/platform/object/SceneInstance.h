#pragma once
#include "platform/object/Component.h"

// The one way for a component to be "the" one of its scene: derive from SceneInstance<T>
// (or SceneInstance<T, SomeComponentBase>) and T::instance points at the live copy.
//
//   class Tank : public SceneInstance<Tank> { ... };
//   if (Tank::instance) Tank::instance->StartMove();
//
// The world sets instance just before the component's Awake (so it is already valid inside
// Awake, and for whatever that Awake creates) and clears it just after OnDestroy, only when it
// still points at this copy: the last copy to wake wins, and destroying an older copy leaves
// the newer one in place. A component created inactive has no instance until it first becomes
// active. Subclasses of T share T's instance (a ClassicTank is Tank::instance).
template <class T, class Base = Component>
class SceneInstance : public Base {
public:
    static inline T* instance = nullptr;

protected:
    using Base::Base;

    // Gives up being the instance now, before the component is gone (for one that leaves the
    // scene and must not be found in the meantime).
    void ReleaseInstance() {
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }

    void BindInstance(bool bind) override {
        Base::BindInstance(bind);
        T* self = static_cast<T*>(this);
        if (bind)
            instance = self;
        else if (instance == self)
            instance = nullptr;
    }
};
