#pragma once
// Small helpers shared by the engine tests: a component that writes every hook it receives
// into a shared journal, and a fixture that owns a headless engine.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/object/Component.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/object/World.h"

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnTriggerEnter2D(Collider2D*) override { Note("TriggerEnter"); }
    void OnTriggerStay2D(Collider2D*) override { Note("TriggerStay"); }
    void OnTriggerExit2D(Collider2D*) override { Note("TriggerExit"); }
    void OnBecameInvisible() override { Note("BecameInvisible"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Note(const std::string& what) {
        if (quietFrames_ && (what == "Update" || what == "LateUpdate" || what == "FixedUpdate")) return;
        journal_.push_back(label_ + "." + what);
    }
    // Leave the per-frame hooks out of the journal (keeps sequences short).
    Recorder* QuietFrames() {
        quietFrames_ = true;
        return this;
    }

private:
    Journal& journal_;
    std::string label_;
    bool quietFrames_ = false;
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine_(std::make_unique<Engine>()) {}

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->Step(HeadlessRunner::kFrameTime);
    }
    // The journal since the last call.
    Journal Take() {
        Journal j = std::move(journal_);
        journal_.clear();
        return j;
    }

    Journal journal_;
    std::unique_ptr<Engine> engine_;
};
