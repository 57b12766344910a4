#pragma once

#include <cstdint>

#include "platform/object/SceneInstance.h"

class Text;

// Every key of the game in one place, each acting as a click on what is on the screen would:
//
//   U I O        buy power, reload speed, offline earnings (the buttons' click)
//   B            the buy amount (x1, x10, x100, MAX)
//   1-7          fire an item        Q W E R   the boosters' purchase panel
//   A            automatic items     H         the keys' help
//   Enter Space  collect the offline earnings (or restart at the end of a run, or buy the
//                open booster with diamonds)
//   V            the video where one is offered (offline x2, the open booster panel)
//   Esc          closes the topmost screen (the video, a settings page, the booster panel,
//                the offline popup by collecting, the welcome card); with none, pauses
//   P            pause                F11 full screen, M mute (always)
//
// While a modal screen is up (a settings page, the pause, the rewarded video, the offline
// popup, the booster panel, the unlock or the end-of-run panel) only Esc and the keys that
// screen owns act: nothing reaches the game behind it. Keys act on the frame they go down.
class HotKeys : public SceneInstance<HotKeys> {
public:
    // What is on top, the first that is up in this order.
    enum class Layer { Video, Pause, Settings, EndOfRun, Unlock, PopUp, BoosterPanel, None };
    static Layer Topmost();
    // No modal screen: the game's own keys (and the developer's speed keys) may act.
    static bool GameKeysFree() { return Topmost() == Layer::None; }

    Text* txtGameSpeed = nullptr;  // shown while the game's speed is not 1 (and not paused)

    void Update() override;
    void LateUpdate() override;

private:
    bool Pressed(int key) const { return (down_ >> key) & 1u; }
    void GameKeys();
    uint64_t held_ = 0;
    uint64_t down_ = 0;  // went down this frame
};
