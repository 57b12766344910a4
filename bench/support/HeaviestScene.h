#pragma once

#include <memory>
#include <vector>

#include "platform/object/EngineModule.h"
#include "support/TestHarness.h"

using ModuleFactory = std::vector<std::unique_ptr<EngineModule>> (*)();

// The heaviest scene the game makes, shared by the benchmarks: the real main scene with the
// largest shipped map (7 x 8), the classic gun firing three shells a shot, the speed booster's
// factor 2, a well-upgraded gun (a shot every few frames), and blocks made unbreakable so the
// level never ends; run ten seconds so pools and caches have grown to their steady size.
//
// `modules` attaches platform modules before the scene boots (the drawn benchmarks attach a
// window module of the picture size and the renderer); null for the headless game step.
// Returns null (with `error` set) when no map of the largest size was drawn.
std::unique_ptr<TestHarness> MakeHeaviestScene(ModuleFactory modules, const char** error);
// Undoes what MakeHeaviestScene set outside the scene (the gun's level source).
void EndHeaviestScene();
