#include "ui/VidoeScenes.h"

#include "platform/services/RewardedVideoAd.h"

namespace {
RewardedVideoAd* Service() { return RewardedVideoAd::instance; }
}  // namespace

void VidoeScenes::Start() { loadVideo(); }

void VidoeScenes::loadVideo() {
    RewardedVideoAd* ads = Service();
    if (!ads) return;
    RewardedVideoAd::Listener listener;
    listener.onRewarded = [this](const std::string&) {
        if (acRewarded) acRewarded(true);
    };
    listener.onClosed = [this](const std::string&) {
        // The callback is copied: the close may start a new request that replaces it.
        if (auto pending = acRewarded) pending(false);
        loadVideo();
    };
    ads->SetListener(std::move(listener));
    ads->SetCustomData(placementId, {{"placement_custom_key", "placement_custom"}});
    ads->Load(placementId, {{"UserId", "test_user_id"}, {"UserExtraData", "test_user_extra_data"}});
}

bool VidoeScenes::isReady() const { return Service() && Service()->IsReady(placementId); }

void VidoeScenes::showVideo(std::function<void(bool)> callback) {
    if (isReady()) {
        // Stored before Show, because the listener set in loadVideo reads acRewarded when the
        // service reports back, which could be during the call itself.
        acRewarded = std::move(callback);
        Service()->Show(placementId);
        return;
    }
    loadVideo();
    if (auto pending = acRewarded) pending(false);
}
