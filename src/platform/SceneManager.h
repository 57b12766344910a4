#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AsyncOperation.h"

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
    static const std::string& ActiveSceneName();

    // Engine side: builds the scene now (boot), and the end-of-frame switch.
    static bool LoadNow(const std::string& name);
    static void ProcessPending();
    static void ResetState();  // a new engine starts with no scene
};
