#include "ui/ADManager.h"

#include "platform/object/GameObject.h"
#include "platform/frame/Log.h"
#include "platform/services/RewardedVideoAd.h"
#include "platform/services/Settings.h"
#include "platform/object/World.h"
#include "ui/VidoeScenes.h"

ADManager* ADManager::instance = nullptr;

void ADManager::Awake() {
    if (instance && instance != this) {
        Destroy(&gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(&gameObject());
    vidSce = GetComponent<VidoeScenes>();
    RewardedVideoAd* ads = GetComponent<RewardedVideoAd>();
    if (!ads) {
        Log::Error("Rewarded video service not found!!!");
        return;
    }
    ads->SetDebugLog(true);
    Log::Debug("Developer DataConsent: ", ads->ConsentLevel());
    Log::Debug("Developer isEUTrafic: ", ads->IsEUTraffic());
    const Settings& settings = Settings::Current();
    // The application key identifies the account: it is handed to the service, never logged.
    ads->Init(settings.adAppId, settings.adAppKey, [](bool success, const std::string& message) {
        if (success)
            Log::Debug("Developer Develop callback SDK initSuccess");
        else
            Log::Error("Developer callback SDK initFail:", message);
    });
}

void ADManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}
