#pragma once

inline constexpr const char* kLoadingSceneName = "Loading";

// Registers the loading scene: the game's title and a bar over a plain backdrop, and the
// LoadScene that brings in the main scene. Call after RegisterMainGameScene.
void RegisterLoadingScene();
