#include "flow/AutoBuyer.h"

#include "core/ExtraPrefKey.h"
#include "core/GameData.h"
#include "flow/AutoPlayer.h"
#include "platform/frame/Time.h"
#include "platform/store/PlayerPrefs.h"
#include "ui/HotKeys.h"

bool AutoBuyer::Unlocked() { return GameData().Num_of_time_reset() > 1; }

void AutoBuyer::SetOn(bool on) {
    on_ = on;
    PlayerPrefs::SetBool(ExtraPrefKey::KEY_SETTING_AUTO_BUY, on);
}

void AutoBuyer::Start() {
    on_ = PlayerPrefs::HasKey(ExtraPrefKey::KEY_SETTING_AUTO_BUY) &&
          PlayerPrefs::GetBool(ExtraPrefKey::KEY_SETTING_AUTO_BUY, false);
}

void AutoBuyer::Update() {
    if (wait_ > 0.0) wait_ -= Time::deltaTime();
    if (!on_ || wait_ > 0.0 || !HotKeys::GameKeysFree() || !Unlocked()) return;
    if (AutoPlayer::Buy(AutoPlayer::ChooseUpgrade(AutoPlayer::Policy::Cheapest)) > 0) wait_ = kInterval;
}
