#pragma once

// The main scene "MainGame": registers every template of the game and the scene builder with
// the engine. Call once at start (main and the tests) before booting.
void RegisterMainGameScene();

// The name of the game's default scene.
inline constexpr const char* kMainGameSceneName = "MainGame";
