#pragma once

#include <array>
#include <cstdint>

#include "core/Texts.h"
#include "platform/object/SceneInstance.h"

class GameObject;
class Text;

// One-time hints for a new player: aiming, the first upgrade, the first item, the first boss
// and the first booster. Each is a card (scene objects hintAim, hintUpgrade, hintItem, hintBoss,
// hintBooster) that shows when its moment comes and nothing else is on the screen, and goes
// when the player does what it says or taps it; it is then kept as shown (KEY_HINT_…) and never
// comes back. The settings can turn hints off (KEY_SETTING_HINTS).
class CanvasHints : public SceneInstance<CanvasHints> {
public:
    enum class Hint { Aim, Upgrade, Item, Boss, Booster, Count };
    static constexpr int kCount = static_cast<int>(Hint::Count);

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
    void Update() override;

private:
    bool Due(Hint hint) const;
    bool Fulfilled(Hint hint) const;
    // Something else holds the screen: a settings screen, a popup, an unlock, a video, the
    // welcome card.
    static bool ScreenBusy();
    void Show(Hint hint);
    void Finish(Hint hint);
    void HideAll();

    Hint showing_ = Hint::Count;
    // What the shown hint started from: the upgrade levels, the level.
    int64_t levelsAtShow_ = 0;
    int32_t gameLevelAtShow_ = 0;
};
