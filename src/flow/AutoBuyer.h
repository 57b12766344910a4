#pragma once

#include "platform/object/SceneInstance.h"

// The game's own auto-buy, earned by finishing a run: from the first reset on, a switch in the
// settings lets it buy the cheapest upgrade the coins pay for, at most one purchase a second of
// game time, chosen as the balance simulator's `cheapest` player chooses and bought through the
// same click handlers (so a purchase is what a click buys, the buy amount included). Off by
// default; stored in KEY_SETTING_AUTO_BUY. It waits while a modal screen is up.
class AutoBuyer : public SceneInstance<AutoBuyer> {
public:
    static constexpr double kInterval = 1.0;  // seconds of game time between two purchases

    // From the first reset on (the run counter past 1).
    static bool Unlocked();
    bool on() const { return on_; }
    void SetOn(bool on);  // stored

    void Start() override;
    void Update() override;

private:
    bool on_ = false;
    double wait_ = 0.0;
};
