#include "flow/LoadScene.h"

#include "platform/object/AsyncOperation.h"
#include "platform/object/SceneManager.h"
#include "platform/frame/Time.h"

void LoadScene::Start() {
    // Vertical sync and anti-aliasing are off in this renderer already; the frame rate is 60.
    Time::SetTargetFrameRate(60);
    StartCoroutine(LoadingScreen(), "LoadingScreen");
}

float LoadScene::Progress() const { return ao ? ao->progress() : 0.0f; }

Routine LoadScene::LoadingScreen() {
    ao = SceneManager::LoadSceneAsync(kMainScene);
    if (!ao) co_return;  // no main scene: the error line is the scene manager's
    ao->SetAllowSceneActivation(false);
    while (true) {
        if (ao->isDone()) {
            co_await WaitRealtime(0.5);
            co_return;
        }
        // 0.9 is "loaded, waiting only for activation".
        if (ao->progress() == 0.9f) ao->SetAllowSceneActivation(true);
        co_await NextFrame();
    }
}
