#pragma once

class Engine;

// Drives an engine in real time (the windowed game): measures each frame's duration, steps
// the engine with it and sleeps to hold Time::targetFrameRate(). Returns when the engine has
// quit. While the engine is paused it keeps polling events without burning a core, and the
// time spent paused never reaches the game as one long frame.
class RealtimeRunner {
public:
    explicit RealtimeRunner(Engine& engine) : engine_(engine) {}
    void Run();
    // Every frame counts exactly one target frame of game time, whatever it really took (still
    // paced in real time): a recorded or scripted session then has the headless runner's frame
    // times and replays exactly there.
    void SetFixedStep(bool fixed) { fixedStep_ = fixed; }

private:
    Engine& engine_;
    bool fixedStep_ = false;
};
