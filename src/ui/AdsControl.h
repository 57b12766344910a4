#pragma once

#include "core/GameTypes.h"
#include "platform/object/Component.h"

// The game's front to rewarded videos: a video for a booster, a video for the doubled offline
// earnings, and the two web pages. The game shows no banners and no interstitials.
class AdsControl : public Component {
public:
    // The first copy stays and a later one removes itself (the reverse of SceneInstance,
    // where the last to wake wins), so the pointer is kept by hand.
    static AdsControl* instance;
    static AdsControl* Instance() { return instance; }

    BoosterType boosterType = BoosterType::None;  // the booster whose reward is pending

    bool GetRewardAvailable() const;
    void ShowRewardBasedVideo(BoosterType _boosterType);
    void HandleShowResultWithBoosterType(bool isComplete);
    void ShowRewardedVideo();
    void CompleteMethod(bool isComplete);
    bool GetInterstitalAvailable() const { return false; }
    void ShawBanner() {}
    void HideBanner() {}
    void ShowInterstitial() {}
    void ShowFB();
    void RateMyGame();

    void Awake() override;
    void OnDestroy() override;
};
