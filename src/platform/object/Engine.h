#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/EngineModule.h"
#include "platform/object/EngineTweens.h"
#include "platform/frame/FrameKeys.h"
#include "platform/frame/FrameTouches.h"
#include "platform/object/InvokeScheduler.h"
#include "platform/object/RoutineScheduler.h"

class Clock;
class World;

struct EngineConfig {
    bool headless = true;
    std::uint64_t seed = 0;
    // Empty: keep what AppPaths already has (SDL_GetPrefPath / source-tree lookup).
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    Clock* clock = nullptr;  // not owned; null: the system clock
};

// The running game: the world of objects, time, timed routines, scheduled calls, tweens and
// the plug-in modules, stepped one frame at a time. One engine is current at a time; game code
// reaches it through the static accessors (Time, World::Current(), Tweens, ...).
//
// One frame (Step):
//   1 module events (quit, pause/resume, touches, keys)
//   2 fixed steps (0.02 s, at most 8): FixedUpdate, then modules' AfterFixedUpdate
//   3 Start of components due, then Update
//   4 routines resume, scheduled calls fire
//   5 tweens advance
//   6 LateUpdate
//   7 modules' Render (became-invisible)
//   8 end-of-frame routines, deferred destroys, scene switch
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // Loads the named scene (SceneManager) now, outside any frame. False if unknown.
    bool Boot(const std::string& sceneName);

    // Runs one frame whose real duration was realDelta seconds (clamped to 1/3 s).
    void Step(double realDelta);

    // Pause/resume as the platform reports it: OnApplicationPause(true/false) to every active
    // component. While paused, Step only polls events and game time stands still.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // The window is minimised or hidden (a desktop does not suspend the app for that): play goes
    // on at full speed, nothing is drawn and the sound is silent.
    void SetUnseen(bool unseen) { unseen_ = unseen; }
    bool unseen() const { return unseen_; }

    // Quits as a closed window does: OnApplicationQuit to every active component, then the
    // scene is torn down. Idempotent. Called during a frame, it happens at the frame's end.
    void Quit();
    void RequestQuit() { quitRequested_ = true; }
    // Stops as a crash would: no quit callbacks, so nothing is saved; the scene is torn down.
    // Called from a module's event step the frame does not run; from later in a frame, at that
    // frame's end. For a scripted run that went wrong: the save file stays as it was.
    // Idempotent.
    void Abort();
    bool quitRequested() const { return quitRequested_; }
    bool hasQuit() const { return quit_; }

    bool headless() const { return config_.headless; }
    const EngineConfig& config() const { return config_; }

    World& world() { return *world_; }
    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }
    // The tween scheduler, null until the first tween made it (SetTweens).
    EngineTweens* tweens() { return tweens_.get(); }
    void SetTweens(std::unique_ptr<EngineTweens> tweens) { tweens_ = std::move(tweens); }
    FrameTouches& touches() { return touches_; }
    FrameKeys& keys() { return keys_; }

    // Modules run in the order added.
    EngineModule& AddModule(std::unique_ptr<EngineModule> module);
    // The first module of type M (or derived from it), null if none. Asked for many times a
    // frame (every collider and renderer switched on or off), so what a search found is kept by
    // type: modules only ever join at the end, and all leave together at shutdown.
    template <class M>
    M* GetModule() const {
        const std::size_t slot = ModuleSlot<M>();
        if (slot < found_.size() && found_[slot]) return static_cast<M*>(found_[slot]);
        for (const auto& m : modules_) {
            if (auto* p = dynamic_cast<M*>(m.get())) {
                if (found_.size() <= slot) found_.resize(slot + 1, nullptr);
                found_[slot] = p;
                return p;
            }
        }
        return nullptr;
    }
    // The module of type M, added (default-constructed) on first use.
    template <class M>
    M& EnsureModule() {
        if (M* m = GetModule<M>()) return *m;
        return static_cast<M&>(AddModule(std::make_unique<M>()));
    }
    const std::vector<std::unique_ptr<EngineModule>>& modules() const { return modules_; }

    // Called by the world for the modules' lifecycle hooks.
    void NotifyObjectDeactivated(GameObject& object);
    void NotifyComponentDestroyed(Component& component);
    void NotifyObjectDestroyed(GameObject& object);

private:
    // One number per module type asked for, from 0 up (the place of its module in found_).
    static std::size_t NextModuleSlot();
    template <class M>
    static std::size_t ModuleSlot() {
        static const std::size_t slot = NextModuleSlot();
        return slot;
    }
    // Builds a registered scene in the world now, after clearing it (Boot and scene switches).
    bool LoadSceneNow(const std::string& name);
    void PollEvents();
    void RunFixedSteps(float scaledDelta);
    // Ends the run; the quit callbacks first when `sendQuit`.
    void Shutdown(bool sendQuit);

    EngineConfig config_;
    std::unique_ptr<World> world_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    std::unique_ptr<EngineTweens> tweens_;
    FrameTouches touches_;
    FrameKeys keys_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    mutable std::vector<void*> found_;  // by ModuleSlot: the module GetModule found (an M*)
    double fixedAccumulator_ = 0.0;
    bool paused_ = false;
    bool unseen_ = false;
    bool quitRequested_ = false;
    bool abortRequested_ = false;
    bool quit_ = false;
    bool inStep_ = false;
    bool polling_ = false;
    Engine* previous_ = nullptr;
};
