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

private:
    Engine& engine_;
};
