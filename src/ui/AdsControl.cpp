#include "ui/AdsControl.h"

#include "flow/GameController.h"
#include "platform/object/GameObject.h"
#include "platform/frame/Log.h"
#include "platform/services/Settings.h"
#include "platform/services/WebPage.h"
#include "platform/object/World.h"
#include "ui/ADManager.h"
#include "ui/CanvasPopUp.h"
#include "ui/VidoeScenes.h"
#include "upgrades/CanvasUpgrade.h"

AdsControl* AdsControl::instance = nullptr;

namespace {

VidoeScenes* Video() { return ADManager::instance ? ADManager::instance->vidSce : nullptr; }

const char* BoosterName(BoosterType type) {
    switch (type) {
        case BoosterType::Speed: return "Speed";
        case BoosterType::TimeWarp: return "TimeWarp";
        case BoosterType::Cooldown: return "Cooldown";
        case BoosterType::Revenue: return "Revenue";
        default: return "None";
    }
}

}  // namespace

void AdsControl::Awake() {
    if (instance && instance != this) {
        Destroy(&gameObject());
        return;
    }
    instance = this;
}

void AdsControl::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool AdsControl::GetRewardAvailable() const {
    VidoeScenes* video = Video();
    return video && video->isReady();
}

void AdsControl::ShowRewardBasedVideo(BoosterType _boosterType) {
    if (GetRewardAvailable()) {
        boosterType = _boosterType;
        // The callback looks up instance when the video ends instead of capturing this, so an
        // AdsControl destroyed in the meantime is not touched.
        Video()->showVideo([](bool isComplete) {
            if (instance) instance->HandleShowResultWithBoosterType(isComplete);
        });
        return;
    }
    // No video was ready, so boosterType keeps its value and the upgrade panel is told to check
    // its booster buttons again.
    if (CanvasUpgrade::instance) CanvasUpgrade::instance->CheclAllButtonBoosterInteraction();
    Log::Debug("Reward based video ad is not ready yet");
}

void AdsControl::HandleShowResultWithBoosterType(bool isComplete) {
    if (!isComplete) return;
    if (CanvasUpgrade::instance) {
        Log::Debug("RewardAdsCallback: ", BoosterName(boosterType));
        const BoosterType type = boosterType;
        CanvasUpgrade::instance->StartBooster(type);
        if (type != BoosterType::None) boosterType = BoosterType::None;
    }
    GameController* gc = GameController::instance;
    CanvasPopUp* popup = gc ? gc->canvasPopUp.Get() : nullptr;
    if (popup && popup->gameObject().activeInHierarchy()) popup->GetMoneyX2();
}

void AdsControl::ShowRewardedVideo() {
    VidoeScenes* video = Video();
    if (!video) {
        Log::Error("ADManager not found!!!");
        return;
    }
    video->showVideo([](bool isComplete) {
        if (isComplete && instance) instance->CompleteMethod(true);
    });
}

void AdsControl::CompleteMethod(bool isComplete) {
    if (!isComplete) return;
    Log::Debug("ShowRewardedVideo CompleteMethod");
    GameController* gc = GameController::instance;
    if (gc && gc->canvasPopUp) gc->canvasPopUp->GetMoneyX2();
}

void AdsControl::ShowFB() { WebPage::Open(Settings::Current().socialPageUrl); }

void AdsControl::RateMyGame() { WebPage::Open(Settings::Current().storePageUrl); }
