#pragma once

#include <array>
#include <cstdint>

#include "core/Texts.h"
#include "platform/object/SceneInstance.h"

class GameObject;
class Text;

// One-time hints for a new player: aiming, the first upgrade, the first item, the first boss
// and the first booster. Each is a card (scene objects hintAim, hintUpgrade, hintItem, hintBoss,
// hintBooster) that shows when its moment comes while the announcement queue has nothing on the
// screen or waiting and no settings screen is open, steps aside (in the same frame) for any of
// them, and goes when the player does what it says, taps it, or has had it on the screen for
// kSecondsShown of play; it is then kept as shown (KEY_HINT_…) and never comes back. The
// settings can turn hints off (KEY_SETTING_HINTS). A hint waits for its moment however long
// that takes, so it does not hold a turn of the queue.
class CanvasHints : public SceneInstance<CanvasHints> {
public:
    enum class Hint { Aim, Upgrade, Item, Boss, Booster, Count };
    static constexpr int kCount = static_cast<int>(Hint::Count);
    // Seconds of play a hint stays on the screen at the most (time put aside does not count): a
    // game left alone does not keep it for hours.
    static constexpr float kSecondsShown = 20.0f;

    struct Card {
        GameObject* card = nullptr;
        Text* text = nullptr;
    };
    std::array<Card, kCount> cards{};  // set in the scene, in the order of Hint

    // Whether hints are on (the setting; on unless turned off).
    static bool Enabled();
    static void SetEnabled(bool on);
    // Whether the hint was shown and done with.
    static bool Done(Hint hint);

    // The hint showing, or Count.
    Hint Showing() const { return showing_; }
    // The player tapped the card.
    void Tap(Hint hint);

    void Start() override;
    // After every Update, so a hint steps aside in the frame an announcement comes up.
    void LateUpdate() override;

private:
    bool Due(Hint hint) const;
    bool Fulfilled(Hint hint) const;
    // Something else holds the screen: an announcement of the queue (showing or waiting), a
    // settings screen.
    static bool ScreenBusy();
    void Show(Hint hint);
    void Finish(Hint hint);
    void HideAll();
    // The card stands just under the top bar, whichever its arrangement: in the sky over the
    // tallest grid, covering no block.
    void PlaceUnderTheBar(GameObject& card) const;

    // The setting and the hints done, as the preferences hold them: read again only when the
    // preferences changed (a look-up every frame cost more than the rest of the hints).
    void ReadPrefs();
    uint64_t prefsRevision_ = 0;
    bool prefsRead_ = false;
    bool enabled_ = true;
    std::array<bool, kCount> done_{};

    Hint showing_ = Hint::Count;
    // What the shown hint started from: the upgrade levels, the level.
    int64_t levelsAtShow_ = 0;
    int32_t gameLevelAtShow_ = 0;
    // The hint whose seconds on the screen are counted: the one that came up last.
    Hint timed_ = Hint::Count;
    float secondsShown_ = 0.0f;
};
