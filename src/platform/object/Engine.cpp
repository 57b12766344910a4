#include "platform/object/Engine.h"

#include <algorithm>
#include <atomic>

#include "platform/store/AppPaths.h"
#include "platform/frame/Assert.h"
#include "platform/frame/Clock.h"
#include "platform/frame/FrameMarks.h"
#include "platform/frame/Log.h"
#include "platform/frame/Random.h"
#include "platform/frame/RunSummary.h"
#include "platform/object/SceneManager.h"
#include "platform/frame/Time.h"
#include "platform/object/World.h"

namespace {
Engine* g_current = nullptr;
}

Engine* Engine::Current() { return g_current; }

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    previous_ = g_current;
    g_current = this;
    Time::Reset();
    if (!config_.dataDir.empty()) AppPaths::SetDataDir(config_.dataDir);
    if (!config_.assetsDir.empty()) AppPaths::SetAssetsDir(config_.assetsDir);
    if (config_.clock) Clock::Install(config_.clock);
    Random::SetGenerator(nullptr);
    Random::Seed(config_.seed);
    SceneManager::ResetState();
    world_ = std::make_unique<World>(*this);
}

Engine::~Engine() {
    // Tear down while every part is still there: objects first (their OnDestroy may touch
    // routines and tweens), then the schedulers, then the modules.
    world_->DestroyAll(false);
    routines_.StopEverything();
    invokes_.Clear();
    if (tweens_) tweens_->KillAll(false);
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnShutdown();
    world_.reset();
    modules_.clear();
    found_.clear();
    tweens_.reset();
    SceneManager::ResetState();
    if (config_.clock) Clock::Install(nullptr);
    g_current = previous_;
}

std::size_t Engine::NextModuleSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

EngineModule& Engine::AddModule(std::unique_ptr<EngineModule> module) {
    modules_.push_back(std::move(module));
    EngineModule& m = *modules_.back();
    m.OnAttach(*this);
    return m;
}

bool Engine::Boot(const std::string& sceneName) { return LoadSceneNow(sceneName); }

bool Engine::LoadSceneNow(const std::string& name) {
    const SceneManager::Builder* found = SceneManager::Find(name);
    if (!found) {
        Log::Error("Scene not found: " + name);
        return false;
    }
    world_->DestroyAll(true);
    SceneManager::SetActive(name);
    SceneManager::Builder builder = *found;  // the builder may register scenes
    world_->BeginBuild();
    builder();
    world_->EndBuild();
    return true;
}

void Engine::PollEvents() {
    touches_.Clear();
    keys_.Clear();
    PlatformEvents events;
    polling_ = true;
    for (std::size_t i = 0; i < modules_.size() && !abortRequested_; ++i) modules_[i]->PollEvents(events);
    polling_ = false;
    if (abortRequested_) return;
    if (events.quit) quitRequested_ = true;
    if (events.pause) SetPaused(true);
    if (events.resume) SetPaused(false);
}

void Engine::SetPaused(bool paused) {
    if (paused_ == paused || quit_) return;
    paused_ = paused;
    world_->SendApplicationPause(paused);
}

void Engine::Quit() {
    if (quit_) return;
    if (inStep_) {  // from inside a frame: finish the frame first, the lists are in use
        quitRequested_ = true;
        return;
    }
    Shutdown(true);
}

void Engine::Abort() {
    if (quit_) return;
    abortRequested_ = true;
    if (!inStep_ && !polling_) Shutdown(false);
}

void Engine::Shutdown(bool sendQuit) {
    if (sendQuit) {
        RunSummary::Capture();
        world_->SendApplicationQuit();
    }
    quit_ = true;
    world_->DestroyAll(false);
    routines_.StopEverything();
    routines_.Compact();
    invokes_.Clear();
    if (tweens_) tweens_->KillAll(false);
}

void Engine::RunFixedSteps(float scaledDelta) {
    fixedAccumulator_ += scaledDelta;
    const double step = Time::fixedDeltaTime_;
    int steps = 0;
    while (fixedAccumulator_ + 1e-9 >= step && steps < Time::kMaxFixedStepsPerFrame) {
        Time::inFixedStep_ = true;
        Time::fixedTime_ += step;
        world_->RunFixedUpdate();
        for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->AfterFixedUpdate(Time::fixedDeltaTime_);
        Time::inFixedStep_ = false;
        fixedAccumulator_ -= step;
        ++steps;
    }
    // Far behind (a long stall or a high time scale): drop what the steps could not hold
    // rather than spiral.
    if (steps == Time::kMaxFixedStepsPerFrame && fixedAccumulator_ >= step) fixedAccumulator_ = 0.0;
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
}

void Engine::Step(double realDelta) {
    if (quit_) return;
    PollEvents();
    if (abortRequested_) {
        Shutdown(false);
        return;
    }
    if (quitRequested_) {
        Quit();
        return;
    }
    if (paused_) return;
    IB_ASSERT(!inStep_, "Engine::Step called from inside a frame");
    inStep_ = true;

    const double dt = std::clamp(realDelta, 0.0, double(Time::kMaxDeltaTime));
    const double scaled = dt * Time::timeScale_;
    Time::frameCount_++;
    Time::unscaledDeltaTime_ = float(dt);
    Time::deltaTime_ = float(scaled);
    Time::time_ += scaled;
    Time::unscaledTime_ += dt;
    Time::realtime_ += std::max(realDelta, 0.0);

    RunFixedSteps(float(scaled));                                            // 2
    world_->RunStartAndUpdate();                                             // 3
    routines_.ResumeFrame(Time::frameCount_, Time::time_, Time::realtime_);  // 4
    invokes_.Fire(Time::time_);
    if (tweens_) tweens_->Advance(Time::deltaTime_, Time::unscaledDeltaTime_);                        // 5
    world_->RunLateUpdate();                                                                  // 6
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->Render(config_.headless);  // 7
    FrameMarks::AfterRender(SceneManager::ActiveSceneName());
    routines_.ResumeEndOfFrame(Time::frameCount_);  // 8
    world_->ProcessDestroys();
    SceneManager::ProcessPending(
        [](void* engine, const std::string& name) { return static_cast<Engine*>(engine)->LoadSceneNow(name); }, this);
    routines_.Compact();
    invokes_.Compact();
    inStep_ = false;
    if (abortRequested_)
        Shutdown(false);
    else if (quitRequested_)
        Quit();
}

void Engine::NotifyObjectDeactivated(GameObject& object) {
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnObjectDeactivated(object);
}

void Engine::NotifyComponentDestroyed(Component& component) {
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnComponentDestroyed(component);
}

void Engine::NotifyObjectDestroyed(GameObject& object) {
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnObjectDestroyed(object);
}
