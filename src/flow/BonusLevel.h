#pragma once

#include "platform/object/Routine.h"

class GameController;

// The bonus level after each fifth level, for the controller's operations: its countdown starts
// when the tank stops at the grid, warns in the last five seconds, and the level after the bonus
// level follows a second after the end (behind the fog when the landscape changes).
class BonusLevel {
public:
    static void Start(GameController& gc);
    // Each frame: the countdown, while a bonus level is under way and running.
    static void Tick(GameController& gc);
    // The end after the countdown (a routine of the controller).
    static Routine End(GameController& gc);
    // The end at once: no sound, no pause, no change of landscape.
    static void EndAtOnce(GameController& gc);
};
