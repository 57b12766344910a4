#pragma once

#include <cstdint>

class GameController;

// The reset of a run, for the controller's ResetGame and _ResetGame: the single resets are one
// list of steps that both run; the reset in place then swaps the tank and reloads the run's data,
// the other reloads the scene.
class RunReset {
public:
    // Behind the fog: the next run, with the tank of the new count, in the same scene.
    static void InPlace(GameController& gc);
    // The single resets, then the scene again from its start (which picks the tank by the count).
    static void WithSceneReload(GameController& gc);

private:
    // The single resets, each once and in order; relockItems is the item bar's relock at level 1
    // (a scene reload leaves that to the new start-up). Returns the new reset count.
    static int32_t ResetSteps(GameController& gc, bool relockItems);
    // Diamonds, statistics and the store written out.
    static void SaveAfterReset(GameController& gc);
    // The old tank goes; the one of count n takes its place.
    static void SwapTank(GameController& gc, int32_t n);
};
