#include "platform/input/ScriptRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <SDL.h>

#include "platform/object/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/object/GameObject.h"
#include "platform/frame/Screen.h"
#include "platform/input/Script.h"
#include "platform/frame/Time.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UISelectable.h"
#include "platform/object/World.h"

ScriptRecorder::ScriptRecorder(std::filesystem::path file) : path_(std::move(file)) {}

ScriptRecorder::~ScriptRecorder() {
    if (file_) std::fclose(file_);
}

void ScriptRecorder::OnAttach(Engine& engine) {
    engine_ = &engine;
    file_ = std::fopen(path_.string().c_str(), "w");
    if (!file_) {
        error_ = "cannot write the recording " + path_.string() + ": " + std::strerror(errno);
        return;
    }
    const unsigned long long seed = engine.config().seed;
    std::fprintf(file_,
                 "# Idle Barrage input recording, made in a %dx%d window with --seed %llu.\n"
                 "# Replay: idlebarrage --headless --seed %llu --play %s\n",
                 Screen::width(), Screen::height(), seed, seed, path_.filename().string().c_str());
    std::fflush(file_);
}

std::string ScriptRecorder::Where(const glm::vec2& screen) const {
    // A press on a control that its name finds again: the replay taps its centre.
    if (EventSystem* es = EventSystem::current()) {
        UIGraphic* g = es->RaycastAt(screen);
        UISelectable* s = g ? g->gameObject().GetComponentInParent<UISelectable>() : nullptr;
        if (s && engine_) {
            const std::string& name = s->gameObject().name();
            const bool plain = !name.empty() && name.find_first_of(" \t#") == std::string::npos;
            if (plain && engine_->world().FindByName(name, false) == &s->gameObject()) return "@" + name;
        }
    }
    const float w = static_cast<float>(std::max(Screen::width(), 1));
    const float h = static_cast<float>(std::max(Screen::height(), 1));
    return Script::Number(screen.x / w * Script::kReference.x) + " " +
           Script::Number((h - screen.y) / h * Script::kReference.y);
}

std::size_t ScriptRecorder::Add(double time, std::string text) {
    pending_.push_back(Line{time, std::move(text)});
    return written_ + pending_.size() - 1;
}

void ScriptRecorder::EndPress(double now, std::int64_t frame) {
    Line& line = pending_[press_.line - written_];
    const std::string t = Script::Number(press_.time);
    if (frame == press_.frame + 1)
        line.text = t + " tap " + press_.where;
    else
        line.text = t + " hold " + press_.where + " " + Script::Number(now - press_.time);
    press_.down = false;
}

void ScriptRecorder::EndPause() {
    pending_[pauseLine_ - written_].text =
        Script::Number(pauseStart_) + " pause " + Script::Number(Script::RealSeconds() - pauseStartReal_);
    pauseStartReal_ = -1.0;
}

void ScriptRecorder::WriteReady() {
    while (!pending_.empty() && !pending_.front().text.empty()) {
        if (file_) std::fprintf(file_, "%s\n", pending_.front().text.c_str());
        pending_.pop_front();
        ++written_;
    }
    if (file_) std::fflush(file_);  // a crash keeps what was recorded
}

void ScriptRecorder::PollEvents(PlatformEvents& events) {
    if (!engine_ || quitWritten_) return;
    ++frame_;
    const double now = Time::unscaledTime();

    // The background: written when the app comes back, with the real time it was away.
    if (events.pause && pauseStartReal_ < 0.0 && !engine_->paused()) {
        pauseStartReal_ = Script::RealSeconds();
        pauseStart_ = now;
        pauseLine_ = Add(now, "");
    }
    if (events.resume && pauseStartReal_ >= 0.0) EndPause();

    for (const Touch& t : engine_->touches().all()) {
        if (!press_.down && t.phase == TouchPhase::Began) {
            press_.down = true;
            press_.fingerId = t.fingerId;
            press_.time = now;
            press_.frame = frame_;
            press_.where = Where(t.position);
            press_.line = Add(now, "");
        } else if (press_.down && t.fingerId == press_.fingerId &&
                   (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)) {
            EndPress(now, frame_);
        }
    }

    const std::vector<int>& keys = engine_->keys().all();
    for (int code : keys) {
        if (std::find(keysHeld_.begin(), keysHeld_.end(), code) != keysHeld_.end()) continue;
        const std::string name = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
        // '#' starts a comment and some keys have no name: the line says so instead, as a
        // comment, so the recording still replays.
        if (name.empty() || name.find('#') != std::string::npos)
            Add(now,
                "# " + Script::Number(now) + " a key a script cannot name (scancode " + std::to_string(code) + ")");
        else
            Add(now, Script::Number(now) + " key " + name);
    }
    keysHeld_ = keys;

    if (events.quit) {
        if (press_.down) EndPress(now, frame_);
        Add(now, Script::Number(now) + " quit");
        quitWritten_ = true;
    }
    WriteReady();
}

void ScriptRecorder::OnShutdown() {
    const double now = Time::unscaledTime();
    if (press_.down) EndPress(now, frame_ + 1);
    if (pauseStartReal_ >= 0.0) EndPause();
    WriteReady();
    if (file_) std::fclose(file_);
    file_ = nullptr;
}
