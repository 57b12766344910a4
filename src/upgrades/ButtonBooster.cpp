#include "upgrades/ButtonBooster.h"

#include <string>

#include "core/PlayerPrefKey.h"
#include "core/Utilities.h"
#include "flow/GameController.h"
#include "items/CanvasItem.h"
#include "platform/frame/CharConv.h"
#include "platform/ui/Button.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/frame/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/frame/Time.h"
#include "presentation/SoundController.h"
#include "ui/CanvasTop.h"
#include "upgrades/CanvasUpgrade.h"
#include "weapons/Tank.h"

namespace {

// The number in its shortest decimal form (1, 2, 0.5).
std::string Shortest(double v) {
    char buf[32];
    auto r = charconv::ToChars(buf, buf + sizeof(buf), v);
    return std::string(buf, r.ptr);
}

void SetShown(Text* text, bool on) {
    if (text) text->gameObject().SetActive(on);
}

void SetShown(Image* image, bool on) {
    if (image) image->gameObject().SetActive(on);
}

}  // namespace

void ButtonBooster::Awake() {
    if (!btnBooster) return;
    btnBooster->AddClickListener([this] { ButtonBoosterPressed(); });
    btnBooster->AddPointerDownListener([this] { Hover(); });
    btnBooster->AddPointerUpListener([this] { Release(); });
    btnBooster->AddPointerClickListener([this] { Click(); });
}

bool ButtonBooster::IsTimed() const {
    return boosterType == BoosterType::Speed || boosterType == BoosterType::Cooldown ||
           boosterType == BoosterType::Revenue;
}

void ButtonBooster::SetIsBoosterUsed(bool value) {
    isBoosterUsed = value;
    SetFactor(value);
}

// --- Labels ---------------------------------------------------------------------------------------

void ButtonBooster::SetBoosterValue(double value) {
    // The unit depends on the type: hours for a time warp, seconds for the others.
    if (boosterType == BoosterType::TimeWarp)
        timewarp = value;
    else
        usageTime = value;
    UpdateTextBoosterValue(value);
}

// Timed amounts arrive in seconds and are shown in minutes: 90 gives 90 / 60 = 1.5, so the label
// reads "1.5 分钟". A time warp's hours are shown as they are.
void ButtonBooster::UpdateTextBoosterValue(double value) {
    Log::Debug("UpdateTextBoosterValue");
    if (!txtUsageTime) return;
    if (boosterType == BoosterType::TimeWarp)
        txtUsageTime->SetText(Shortest(value) + " 小时");
    else
        txtUsageTime->SetText(Shortest(value / 60.0) + " 分钟");
}

double ButtonBooster::GetBoosterValue() const { return boosterType == BoosterType::TimeWarp ? timewarp : usageTime; }

void ButtonBooster::UpdateText() {
    // The cast drops the fraction, so 59.98 and 59.02 both give 59 and the label is written once
    // for that second.
    const int32_t whole = static_cast<int32_t>(timeRemaining);
    // The label changes once a second; the text is only rebuilt then.
    if (whole == shownSeconds_ || !txtCooldownTime) return;
    shownSeconds_ = whole;
    txtCooldownTime->SetText(Utilities::GetFormattedTime(timeRemaining) + "s");
}

// --- Running ------------------------------------------------------------------------------------

void ButtonBooster::RunFor(double seconds) {
    // Sets the time and does not add to it: a start with 40 of 60 seconds left gives 60 again, not
    // 100.
    timeRemaining = seconds;
    isBoosterUsed = true;
    SetButtonActive(false);
    SetFactor(true);
    // A countdown of zero or more never truncates to -1, so the UpdateText below writes the label
    // even when the new run begins on the second last shown.
    shownSeconds_ = -1;
    UpdateText();
}

void ButtonBooster::StartBooster() {
    // A time warp has no run to start; its coins are worked out in CanvasBooster::GetTimeWarp.
    if (!IsTimed()) return;
    RunFor(usageTime);
    Log::Debug("Time remaining: ", timeRemaining);
    Log::Debug("Is booster used: ", isBoosterUsed);
    // Stored right at the start, so ResumeBooster and LoadBoosterData can find this run before the
    // next save point comes.
    SaveRemainingTime();
}

void ButtonBooster::Update() {
    if (!isBoosterUsed) return;
    timeRemaining -= Time::deltaTime();
    UpdateText();
    if (timeRemaining <= 0.0) ResetBooster();  // the time is up: idle again, the key gone
}

void ButtonBooster::ResumeBooster() {
    if (!IsTimed()) return;
    // The stored time replaces the one in memory, so whatever was counted since the last save is
    // dropped. A stored 0, or -1 without a controller, leaves the button as it is.
    const double stored = GetRemainingTime();
    if (stored > 0.0) RunFor(stored);
}

void ButtonBooster::OnApplicationPause(bool paused) {
    // The pause saved the time left; the background time does not count.
    if (!paused) ResumeBooster();
}

// Writes a fixed 2 or 1 and never multiplies, so repeated calls cannot pile up to 4. Switching off
// also hides the matching effect, while switching on leaves showing it to ShowEffect or to the
// CanvasBooster start methods.
void ButtonBooster::SetFactor(bool used) {
    GameController* gc = GameController::instance;
    if (!gc) return;
    switch (boosterType) {
        case BoosterType::Revenue:
            gc->factorMoney = used ? 2 : 1;
            if (!used && CanvasTop::instance) CanvasTop::instance->HideMoneyBoosterEffect();
            break;
        case BoosterType::Cooldown:
            gc->factorCooldown = used ? 2.0f : 1.0f;
            if (!used && CanvasItem::instance) CanvasItem::instance->HideCooldownEffect();
            break;
        case BoosterType::Speed:
            gc->factorSpeed = used ? 2 : 1;
            if (!used && gc->tank) gc->tank->HideEffectLightning();
            break;
        default: break;
    }
}

void ButtonBooster::SetButtonActive(bool active) {
    // A running booster cannot be bought again, so a request to enable its button is ignored.
    // Dimming goes through at any time.
    if (isBoosterUsed && active) return;
    // An idle button shows its amount; a dimmed one the time left while the booster runs.
    SetShown(imgOverlay, !active);
    if (btnBooster) btnBooster->SetInteractable(active);
    SetShown(txtCooldownTime, isBoosterUsed);
    SetShown(txtUsageTime, !isBoosterUsed);
}

// RunFor restores the factor but no visuals, so a booster resumed from a save needs this call to
// show its effect again.
void ButtonBooster::ShowEffect() {
    if (!isBoosterUsed) return;
    GameController* gc = GameController::instance;
    switch (boosterType) {
        case BoosterType::Revenue:
            if (CanvasTop::instance) CanvasTop::instance->ShowMoneyBoosterEffect();
            break;
        case BoosterType::Cooldown:
            if (CanvasItem::instance) CanvasItem::instance->ShowCooldownEffect();
            break;
        case BoosterType::Speed:
            if (gc && gc->tank && Tank::instance) {
                Log::Debug("ShowEffect");
                // The lightning starts its own loop; a second start would play the loop twice.
                Tank::instance->ShowEffectLightning();
            } else {
                Log::Debug("CantShowEffect");
            }
            break;
        default: break;
    }
}

// --- Persistence --------------------------------------------------------------------------------

void ButtonBooster::SaveRemainingTime() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    // An idle booster stores 0, which a later load reads as not running.
    const double value = isBoosterUsed ? timeRemaining : 0.0;
    switch (boosterType) {
        case BoosterType::Speed: gc->game.SetBooster_speed_time_remaining(value); break;
        case BoosterType::Cooldown: gc->game.SetBooster_cooldown_time_remaining(value); break;
        case BoosterType::Revenue: gc->game.SetBooster_money_time_remaining(value); break;
        default: break;
    }
}

// Returns -1 for a type without a countdown or when there is no controller. Callers treat anything
// not above 0 as no run, so -1 and 0 lead to the same result.
double ButtonBooster::GetRemainingTime() {
    GameController* gc = GameController::instance;
    if (!gc) return -1.0;
    switch (boosterType) {
        case BoosterType::Speed: return gc->game.Booster_speed_time_remaining();
        case BoosterType::Cooldown: return gc->game.Booster_cooldown_time_remaining();
        case BoosterType::Revenue: return gc->game.Booster_money_time_remaining();
        default: return -1.0;
    }
}

void ButtonBooster::LoadBoosterData() {
    timeRemaining = GetRemainingTime();
    // A damaged save can hold more than a booster ever runs; it runs for its usage time at most.
    if (timeRemaining > usageTime) timeRemaining = usageTime;
    shownSeconds_ = -1;
    // The -1 of a time warp or of a missing controller lands here too, beside a plain 0.
    if (timeRemaining <= 0.0) {
        SetButtonActive(true);
        isBoosterUsed = false;
        SetFactor(false);
    } else {
        RunFor(timeRemaining);
    }
}

void ButtonBooster::ClearKey() {
    switch (boosterType) {
        case BoosterType::Speed: PlayerPrefs::DeleteKey(PlayerPrefKey::KEY_BOOSTER_SPEED_TIME_REMAING); break;
        case BoosterType::Cooldown: PlayerPrefs::DeleteKey(PlayerPrefKey::KEY_BOOSTER_COOLDOWN_TIME_REMAING); break;
        case BoosterType::Revenue: PlayerPrefs::DeleteKey(PlayerPrefKey::KEY_BOOSTER_REVENUE_TIME_REMAING); break;
        default: break;
    }
    PlayerPrefs::Flush();
}

void ButtonBooster::ResetBooster() {
    // The flag falls first: SetButtonActive(true) returns early while it is set, and the choice
    // between the time and amount labels depends on it as well.
    isBoosterUsed = false;
    SetFactor(false);
    ClearKey();
    SetButtonActive(true);
    // Also clears the small negative rest Update can leave, such as -0.01 when a 0.02 second frame
    // meets 0.01 seconds left.
    timeRemaining = 0.0;
}

// --- Input --------------------------------------------------------------------------------------

void ButtonBooster::ButtonBoosterPressed() {
    if (CanvasUpgrade::instance) CanvasUpgrade::instance->ShowPanelBooster(boosterType);
}

// Shows the overlay on an enabled and a disabled button alike; Release sorts out which one keeps
// it.
void ButtonBooster::Hover() { SetShown(imgOverlay, true); }

void ButtonBooster::Release() {
    // On a disabled button the overlay is its dimming and not a press mark, so it stays after the
    // finger lifts.
    if (btnBooster && btnBooster->interactable()) SetShown(imgOverlay, false);
}

void ButtonBooster::Click() {
    if (btnBooster && !btnBooster->interactable() && SoundController::instance)
        SoundController::instance->PlaySoundButtonDisable();
}
