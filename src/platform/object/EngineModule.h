#pragma once

class Component;
class Engine;
class GameObject;

// What the platform's event step reports to the engine.
struct PlatformEvents {
    bool quit = false;    // window closed / app terminating
    bool pause = false;   // sent to the background / suspended
    bool resume = false;  // back in the foreground
};

// A plug-in of the frame loop: the window and input, physics, rendering and audio attach to
// the engine through this, so the core loop knows none of them. Hooks run in the order the
// modules were added. All are optional.
class EngineModule {
public:
    virtual ~EngineModule() = default;

    // Added to an engine (the world exists; no scene may be loaded yet).
    virtual void OnAttach(Engine& engine) {}
    // Frame step 1: poll platform events, fill engine.touches() and engine.keys(), report quit/pause/resume.
    // While the engine is paused this is the only hook that runs; a window module may block
    // here waiting for events.
    virtual void PollEvents(PlatformEvents& events) {}
    // Frame step 2, after each round of FixedUpdate: step physics, then deliver trigger events
    // (GameObject::SendTrigger) for what began, stayed and ended in that step.
    virtual void AfterFixedUpdate(float fixedDeltaTime) {}
    // Frame step 7: draw (headless: only when a screenshot is due) and work out which
    // renderers became invisible (GameObject::SendBecameInvisible).
    virtual void Render(bool headless) {}
    // An object stopped being active in the hierarchy (called once per object of the
    // subtree, after its components' OnDisable). Physics ends its contacts without Exit.
    virtual void OnObjectDeactivated(GameObject& object) {}
    // A component is about to be freed (after its OnDestroy). Drop every pointer to it.
    virtual void OnComponentDestroyed(Component& component) {}
    // An object is about to be freed (after its components' OnDestroy).
    virtual void OnObjectDestroyed(GameObject& object) {}
    // The engine shuts down; the world is already empty.
    virtual void OnShutdown() {}
};
