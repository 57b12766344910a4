#include "flow/RunReset.h"

#include <limits>

#include "flow/GameController.h"
#include "flow/SavedParts.h"
#include "flow/Statistics.h"
#include "grid/PoolerManager.h"
#include "items/CanvasItem.h"
#include "platform/object/SceneManager.h"
#include "platform/object/GameObject.h"
#include "platform/object/Template.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/store/PlayerPrefs.h"
#include "presentation/BackGround.h"
#include "presentation/CompleteCameraController.h"
#include "presentation/SoundController.h"
#include "scenes/MainGameRefs.h"
#include "weapons/Tank.h"

namespace {
// The count of the run after this one; the largest count stays the largest (it is the green tank
// either way) instead of wrapping to a negative one.
int32_t NextResetCount(int32_t count) { return count < std::numeric_limits<int32_t>::max() ? count + 1 : count; }
}  // namespace

int32_t RunReset::ResetSteps(GameController& gc, bool relockItems) {
    const int32_t n = NextResetCount(gc.game.Num_of_time_reset());
    gc.game.SetNum_of_time_reset(n);
    gc.ResetOfflineEarning();
    gc.ResetLevel();
    if (relockItems)
        if (CanvasItem* bar = SavedParts::ItemBar()) bar->CheckUnlockItem(1);
    gc.ResetUpgrade();
    gc.ResetBooster();
    gc.ResetStats(n);
    gc.ResetCoin();
    gc.ResetItem();
    return n;
}

// Diamonds survive the reset, and what follows reads them back from the store: the ones
// collected since the last save point must be in it first, or they would be lost.
void RunReset::SaveAfterReset(GameController& gc) {
    gc.SaveDiamond();
    Statistics::NoteReset();
    if (Statistics::instance) Statistics::instance->Save();
    PlayerPrefs::Flush();
}

void RunReset::SwapTank(GameController& gc, int32_t n) {
    GameObject* world = GameObject::FindWithTag("World");
    CompleteCameraController* camera = CompleteCameraController::instance;
    if (camera) camera->isFollowTank = false;
    if (BackGround::instance) BackGround::instance->isFollowTank = false;
    glm::vec3 position(0.0f);
    if (Tank* old = Tank::instance) {
        position = old->transform().position();
        old->Retire();
    }
    if (!world) return;
    GameObject* created = Instantiate(LoadTemplate(n == 1 ? TemplatePaths::kRedTank : TemplatePaths::kGreenTank),
                                      &world->transform(), position, glm::vec3(0.0f));
    gc.tank = created ? created->GetComponent<Tank>() : nullptr;
    if (camera && gc.tank) camera->SetTank(gc.tank.Get());
    if (BackGround::instance && gc.tank) BackGround::instance->SetTank(gc.tank.Get());
}

void RunReset::InPlace(GameController& gc) {
    gc.isBonus = false;
    const int32_t n = ResetSteps(gc, true);
    gc._GoToNextLevelWithoutSound();
    SaveAfterReset(gc);
    SwapTank(gc, n);
    // The run's data again, as at start-up (without the offline pay, a second periodic save or
    // the player's switches).
    gc.LoadCoin();
    gc.LoadDiamond();
    gc.LoadLevel();
    SavedParts::Load(gc.currentLevel);
    SavedParts::RefreshUpgradeButtons(gc.coin);
    gc.UpdateTextCoin();
    gc.UpdateTextLevel();
    gc.UpdateTextDiamond();
    if (PoolerManager::instance) PoolerManager::instance->ChangeObjectPool(n);
}

void RunReset::WithSceneReload(GameController& gc) {
    ResetSteps(gc, false);
    SaveAfterReset(gc);
    if (SoundController::instance) SoundController::instance->StopSoundSpeedBoosterUsing();
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
}
