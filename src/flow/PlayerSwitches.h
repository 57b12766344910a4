#pragma once

class GameController;

// The player's two switches, sound and automatic item use, for the controller's operations of
// the same names: what the save data holds, and what the sound, the item bar, the switch and the
// two sound pictures (buttonBG while sound is off, buttonForeGround while it is on) show.
class PlayerSwitches {
public:
    static void LoadSound(GameController& gc);
    static void ToggleSound(GameController& gc);
    // On or off; the switch on the screen shows it, also when the item bar's key turned it.
    static void SetAutoUse(GameController& gc, bool on);
    // The switch shows whether automatic use is on.
    static void ShowAutoUse(GameController& gc);
    // The player turned the switch: off at once; on only for a rewarded video watched to the end.
    static void ToggleAutoUse(GameController& gc);

private:
    static void ShowSound(GameController& gc, bool enabled);
};
