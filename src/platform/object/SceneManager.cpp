#include "platform/object/SceneManager.h"

#include <algorithm>
#include <map>

#include "platform/frame/Log.h"

namespace {
struct State {
    std::map<std::string, SceneManager::Builder> scenes;
    std::map<std::string, SceneManager::Preparation> preparations;
    std::string active;
    std::string pending;                    // LoadScene: switch at the end of this frame
    std::shared_ptr<AsyncOperation> async;  // LoadSceneAsync in flight
    std::string asyncName;
    std::int64_t asyncStartFrame = 0;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { S().scenes[name] = std::move(builder); }

void SceneManager::SetPreparation(const std::string& name, Preparation preparation) {
    S().preparations[name] = std::move(preparation);
}

bool SceneManager::Has(const std::string& name) { return S().scenes.count(name) > 0; }

std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> out;
    for (auto& [name, b] : S().scenes) out.push_back(name);
    return out;
}

const std::string& SceneManager::ActiveSceneName() { return S().active; }

bool SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Log::Error("Scene not found: " + name);
        return false;
    }
    S().pending = name;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!Has(name)) {
        Log::Error("Scene not found: " + name);
        return nullptr;
    }
    State& s = S();
    s.async = std::make_shared<AsyncOperation>();
    s.asyncName = name;
    auto prep = s.preparations.find(name);
    if (prep != s.preparations.end() && prep->second.start) prep->second.start();
    return s.async;
}

const SceneManager::Builder* SceneManager::Find(const std::string& name) {
    auto it = S().scenes.find(name);
    return it == S().scenes.end() ? nullptr : &it->second;
}

void SceneManager::SetActive(const std::string& name) { S().active = name; }

void SceneManager::ProcessPending(Loader load, void* context) {
    State& s = S();
    if (s.async) {
        std::shared_ptr<AsyncOperation> op = s.async;
        if (op->progress_ < 0.9f) {
            // Our scenes are built in one go; "loaded" means ready to switch, once what the
            // scene prepares ahead is done.
            auto prep = s.preparations.find(s.asyncName);
            const float share = prep != s.preparations.end() && prep->second.progress ? prep->second.progress() : 1.0f;
            op->progress_ = share >= 1.0f ? 0.9f : 0.9f * std::max(0.0f, share);
        } else if (op->allow_) {
            s.async.reset();
            load(context, s.asyncName);
            op->progress_ = 1.0f;
            op->done_ = true;
        }
    }
    if (!s.pending.empty()) {
        std::string name = std::move(s.pending);
        s.pending.clear();
        load(context, name);
    }
}

void SceneManager::ResetState() {
    State& s = S();
    s.active.clear();
    s.pending.clear();
    s.async.reset();
    s.asyncName.clear();
}
