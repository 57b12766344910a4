#pragma once

// The handle of an asynchronous scene load. The load reaches progress 0.9 (loaded, waiting
// for activation) at the end of the frame it was started in; once allowSceneActivation is set
// the scene switches at the end of that frame, and isDone becomes true.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    bool allowSceneActivation() const { return allow_; }
    void SetAllowSceneActivation(bool allow) { allow_ = allow; }

private:
    friend class SceneManager;
    bool done_ = false;
    float progress_ = 0.0f;
    bool allow_ = true;
};
