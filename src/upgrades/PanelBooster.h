#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/GameTypes.h"
#include "platform/object/Component.h"

class Button;
class GameObject;
class Text;

// The purchase panel of a booster: buy it with diamonds or watch a rewarded video for it.
// It opens above the booster button that was pressed.
class PanelBooster : public Component {
public:
    // Parts of its own object (its children, set in the scene), gone only with it: plain pointers.
    Button* btnUseDiamond = nullptr;
    Button* btnWatchAds = nullptr;
    Text* txtNumOfDiamond = nullptr;
    Text* txtHeader = nullptr;  // which booster, what it does and for how long
    BoosterType type = BoosterType::None;
    GameObject* overlay = nullptr;  // shown behind the panel
    std::array<int32_t, 4> diamond_booster = {5, 7, 8, 5};

    void InitValue(bool isRewardLoaded, bool isEnoughDiamond, BoosterType type);
    void UpdateUI(BoosterType type);
    // The header's two lines for a booster: its name and effect, then its duration.
    static std::string Header(BoosterType type);
    void BuyBooster();
    void WatchAds();
    void LoadDiamondBoosterValue();
    // Hides the panel and its overlay.
    void Close();
    // The diamond price of a booster (5 for a type that is not one).
    int32_t Price(BoosterType type) const;

    void Awake() override;
    void OnEnable() override;
};
