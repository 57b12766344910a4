#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/AsyncOperation.h"

// Named scenes. A scene is a function that populates the world; it runs inside a build
// scope, so its objects are all born (Awake, then OnEnable) after it returns. Loading a scene
// destroys every root object not marked DontDestroyOnLoad.
class SceneManager {
public:
    using Builder = std::function<void()>;

    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();

    // Switches at the end of the current frame. False (and an error line) if unknown.
    static bool LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Work a scene wants done before it is switched to by an asynchronous load (art prepared
    // ahead): start runs when the load starts, progress at the end of every frame until it
    // returns 1 or more; the load reports 0.9 x that share until then, and 0.9 (ready, waiting
    // for activation) after. LoadScene does not wait for it.
    struct Preparation {
        std::function<void()> start;
        std::function<float()> progress;
    };
    static void SetPreparation(const std::string& name, Preparation preparation);
    static const std::string& ActiveSceneName();

    // Engine side. The manager keeps the names and what is pending; the engine builds a scene
    // (Engine::Boot and the end-of-frame switch) from the builder Find gives it, and reports the
    // scene it built with SetActive.
    static const Builder* Find(const std::string& name);
    static void SetActive(const std::string& name);
    // The end-of-frame switch: advances an asynchronous load and calls load(context, name) for
    // a scene due now.
    using Loader = bool (*)(void* context, const std::string& name);
    static void ProcessPending(Loader load, void* context);
    static void ResetState();  // a new engine starts with no scene
};
