#include "ui/AnalyticsControl.h"

#include "platform/services/Analytics.h"
#include "platform/object/GameObject.h"
#include "platform/frame/Log.h"
#include "platform/services/Settings.h"
#include "platform/object/World.h"

AnalyticsControl* AnalyticsControl::instance = nullptr;

void AnalyticsControl::Awake() {
    if (instance && instance != this) {
        Destroy(&gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(&gameObject());
}

void AnalyticsControl::Start() {
    if (instance != this) return;
    const Settings& settings = Settings::Current();
    Analytics::SetMaxBytes(settings.analyticsMaxBytes);
    Analytics::Start(settings.analyticsAppKey, settings.analyticsChannel);
    Analytics::SetLogEnabled(false);
    Analytics::StartLevel("Load");
}

void AnalyticsControl::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AnalyticsControl::OnApplicationPause(bool paused) {
    if (instance != this) return;
    if (paused) {
        Log::Debug("AnalyticsControl OnApplicationPause");
        Analytics::OnPause();
    } else {
        Log::Debug("AnalyticsControl OnApplicationResume");
        Analytics::OnResume();
    }
}

void AnalyticsControl::OnApplicationQuit() {
    if (instance != this) return;
    Log::Debug("AnalyticsControl OnApplicationQuit");
    Analytics::OnKillProcess();
}
