#include "flow/BonusLevel.h"

#include "core/BaseValue.h"
#include "core/Utilities.h"
#include "flow/GameController.h"
#include "grid/DynamicGrid.h"
#include "platform/frame/Log.h"
#include "platform/frame/Time.h"
#include "presentation/CompleteCameraController.h"
#include "presentation/SoundController.h"
#include "ui/CanvasTop.h"
#include "weapons/Tank.h"

namespace {
// The grid's step at the end of a bonus level that changes the landscape (behind the fog).
constexpr float kBonusEndStepWithFog = 30.0f;
constexpr float kLevelStep = GameController::kLevelStep;
}  // namespace

void BonusLevel::Start(GameController& gc) {
    Log::Debug("StartBonus");
    gc.timeRemaining = static_cast<float>(BaseValue::bonus_time);
    if (CanvasTop::instance) CanvasTop::instance->ShowTextBonus();
    gc.isPlayingBonus = true;
}

void BonusLevel::Tick(GameController& gc) {
    if (!gc.isBonus || !gc.isPlayingBonus) return;
    const float r = gc.timeRemaining - Time::deltaTime();
    gc.timeRemaining = r;
    if (CanvasTop::instance) CanvasTop::instance->SetTextTimeBonus(Utilities::GetFormattedTime(r) + "s");
    if (gc.timeRemaining <= 5.0f && !gc.isBonusSoundPlaying) {
        if (SoundController::instance) SoundController::instance->PlaySoundTimeUp();
        gc.isBonusSoundPlaying = true;
    }
    if (gc.timeRemaining <= 0.0f) {
        gc.isPlayingBonus = false;
        gc.isBonusSoundPlaying = false;
        if (SoundController::instance) SoundController::instance->StopInvokeSoundTimeUp();
        gc.StartCoroutine(gc._StopBonus(), "_StopBonus");
    }
}

Routine BonusLevel::End(GameController& gc) {
    Log::Debug("StopBonus");
    gc.timeRemaining = 0.0f;
    gc.isBonus = false;
    if (SoundController::instance) SoundController::instance->PlaySoundEndBonus();
    if (DynamicGrid::instance) DynamicGrid::instance->ClearAllEnemyAfterBonus();
    if (gc.currentLevel % BaseValue::num_level_change_bg == 0 && CompleteCameraController::instance)
        CompleteCameraController::instance->PrepareFog();  // the fog comes in a second
    co_await Wait(1.0);
    const int32_t L = gc.currentLevel;
    if (L % BaseValue::num_level_change_bg != 0) {
        gc.MoveGrid(kLevelStep);
    } else {
        gc.MoveGrid(kBonusEndStepWithFog);
        if (CompleteCameraController::instance) CompleteCameraController::instance->FadeInFog();
    }
    gc.SetCurrentLevel(L + 1);
    if (DynamicGrid::instance) DynamicGrid::instance->InitNextMap();
    if (Tank::instance) Tank::instance->StartMove();
    if (CanvasTop::instance) CanvasTop::instance->HideTextBonus();
}

void BonusLevel::EndAtOnce(GameController& gc) {
    Log::Debug("StopBonus");
    gc.timeRemaining = 0.0f;
    gc.isBonus = false;
    if (DynamicGrid::instance) DynamicGrid::instance->ClearAllEnemyAfterBonus();
    gc.MoveGrid(kLevelStep);
    gc.currentLevel += 1;
    gc.UpdateTextLevel();
    if (DynamicGrid::instance) DynamicGrid::instance->InitNextMap();
    if (Tank::instance) Tank::instance->StartMove();
    if (CanvasTop::instance) CanvasTop::instance->HideTextBonus();
}
