#pragma once

#include <functional>
#include <string>

#include "platform/object/Component.h"

// The rewarded video of the game's single placement, between AdsControl and the advertising
// service: loads a video, says whether one is ready, shows it and reports the result to the
// pending callback (true when the reward is earned, false when the video closes).
class VidoeScenes : public Component {
public:
    std::string placementId;               // settings
    std::string scenarioId;                // held, not passed anywhere
    std::function<void(bool)> acRewarded;  // shared by all requests

    bool isReady() const;
    void showVideo(std::function<void(bool)> callback);
    void loadVideo();

    void Start() override;
};
