#pragma once

// The engine's visual test bed, scene "demo": boxes falling and stacking on a
// ground, a trigger zone that counts what enters it, a looping particle
// burst, an orbiting ball with a trail, a ray cast drawn as a line, and a UI
// with Chinese-labelled buttons, a toggle (fog on / off), a radial cooldown
// fill and a vertical fill bar. It uses only the platform layer and the art
// under assets/Demo/. Built as its own library (ib_demo), outside the engine's.
class DemoScene {
public:
    static constexpr const char* kName = "demo";
    // Registers the scene with the scene manager.
    static void Register();
    // Builds it into the current world (what the registered scene runs).
    static void Build();

    // Layout the tests check, in 1920 × 1080 canvas units and world units.
    static constexpr float kGroundTop = 0.0f;
    static constexpr float kMarkerX = 10.5f, kMarkerY = 9.0f;  // a static red marker box (world)
};
