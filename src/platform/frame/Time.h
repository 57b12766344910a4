#pragma once
#include <cstdint>

// Frame time of the running engine. Game code reads it; only the engine writes it.
// During FixedUpdate, deltaTime() is the fixed step, as game code expects.
class Time {
public:
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static double time() { return time_; }                  // scaled seconds since start
    static double unscaledTime() { return unscaledTime_; }  // unscaled game seconds
    static double realtimeSinceStartup() { return realtime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static double fixedTime() { return fixedTime_; }
    static std::int64_t frameCount() { return frameCount_; }
    static bool inFixedStep() { return inFixedStep_; }
    // What the app asks for (the window loop paces itself by it); headless ignores it.
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Frames drawn a second in a window (the steps stay at the target rate): at 30 of 60 steps,
    // every other frame is drawn. 60 by default.
    static int drawnFrameRate() { return drawnFrameRate_; }
    static void SetDrawnFrameRate(int fps) { drawnFrameRate_ = fps > 0 ? fps : 60; }

    static constexpr float kFixedStep = 0.02f;
    static constexpr int kMaxFixedStepsPerFrame = 8;
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

private:
    friend class Engine;
    static void Reset();

    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double realtime_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline float fixedDeltaTime_ = kFixedStep;
    static inline double fixedTime_ = 0.0;
    static inline std::int64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
    static inline int targetFrameRate_ = 60;
    static inline int drawnFrameRate_ = 60;
};
