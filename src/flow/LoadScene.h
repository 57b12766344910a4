#pragma once
#include <memory>

#include "platform/object/Component.h"
#include "platform/object/Routine.h"

class AsyncOperation;

// The loading scene's only logic: sets the display settings and loads the main scene in the
// background, switching to it once it is ready.
class LoadScene : public Component {
public:
    static constexpr const char* kMainScene = "MainGame";

    void Start() override;

    // How far the main scene's load has come (0 before it started, 1 once it is active).
    float Progress() const;

private:
    Routine LoadingScreen();

    std::shared_ptr<AsyncOperation> ao;
};
