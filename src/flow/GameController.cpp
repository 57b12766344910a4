#include "flow/GameController.h"
#include "flow/BonusLevel.h"
#include "flow/FloatingLabels.h"
#include "flow/OfflinePay.h"
#include "flow/PlayerSwitches.h"
#include "flow/RunReset.h"
#include "flow/SavedParts.h"
#include "flow/Statistics.h"

#include <string>

#include "core/BaseValue.h"
#include "core/PlayerPrefKey.h"
#include "core/Saturating.h"
#include "core/Utilities.h"
#include "grid/CanvasBossFight.h"
#include "grid/DiamondObjectPooler.h"
#include "grid/DynamicGrid.h"
#include "grid/GroundObjectPooler.h"
#include "grid/PoolerManager.h"
#include "items/ButtonItem.h"
#include "items/CanvasItem.h"
#include "platform/frame/Clock.h"
#include "platform/frame/Log.h"
#include "platform/frame/Random.h"
#include "platform/frame/Time.h"
#include "platform/object/GameObject.h"
#include "platform/object/Template.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Toggle.h"
#include "presentation/BackGround.h"
#include "presentation/BackgroundGetter.h"
#include "presentation/CanvasReach100Level.h"
#include "presentation/AnnouncementQueue.h"
#include "presentation/CanvasUnlock.h"
#include "presentation/CompleteCameraController.h"
#include "presentation/SoundController.h"
#include "scenes/MainGameRefs.h"
#include "ui/CanvasPopUp.h"
#include "ui/CanvasTop.h"
#include "upgrades/CanvasUpgrade.h"
#include "weapons/Gun.h"
#include "weapons/Tank.h"

// Where the controller calls a part the scene lacks it does what it does when that part is
// missing: the error line where there is one, otherwise nothing.

namespace {
using TemplatePaths::kGreenTank;
using TemplatePaths::kRedTank;

// The trace of a single reset: the value held and the value stored.
template <class A, class B>
void LogReset(const char* what, const A& runtime, const B& stored) {
    Log::Debug(what);
    Log::Debug("Runtime: ", runtime);
    Log::Debug("KeyValue: ", stored);
}
}  // namespace

// --- Lifecycle -----------------------------------------------------------------------------------

void GameController::Awake() {
    Time::SetTargetFrameRate(60);
    GameObject* world = GameObject::FindWithTag("World");
    // The tank is created as a child of the world, so without one Awake ends before creating it.
    if (!world) {
        Log::Error("World doesn't exist");
        return;
    }
    Log::Debug("World existed");
    int32_t resets = game.Num_of_time_reset();
    if (resets < 1) {
        // The tank, its shells and its upgrade levels all follow the count: a count below the
        // first run would mix the red tank with the green one's shells.
        Log::Error("Num of time reset out of range: ", resets);
        resets = 1;
        game.SetNum_of_time_reset(resets);
    }
    Log::Debug("Num of time reset: ", resets);
    // A count of 1 gives the red tank, 2 and more the green one. ResetGame makes the same choice
    // for the following run, so both places must agree.
    Instantiate(LoadTemplate(resets < 2 ? kRedTank : kGreenTank), &world->transform());
}

void GameController::Start() {
    LoadData();
    SavedParts::RefreshUpgradeButtons(coin);
    UpdateTextCoin();
    UpdateTextLevel();
    UpdateTextDiamond();
    if (PoolerManager::instance) PoolerManager::instance->ChangeObjectPool(game.Num_of_time_reset());
}

void GameController::RefreshCoinDisplays() {
    UpdateTextCoin();
    SavedParts::RefreshUpgradeButtons(coin);
    if (CanvasTop::instance) CanvasTop::instance->AnimateTextCoin();
}

void GameController::LoadData() {
    LoadCoin();
    LoadDiamond();
    LoadLevel();
    LoadOfflineEarningValue();
    SavedParts::Load(currentLevel);
    dataLoaded_ = true;
    GetOfflineRevenue();
    InvokeRepeating(&GameController::PushData, 0.0, 60.0);
    if (currentLevel % 5 == 0 && canvasBossFight) canvasBossFight->AnimateBossFight(false);
    if (Tank::instance) tank = Tank::instance;
    if (DynamicGrid::instance) DynamicGrid::instance->InitNextMap();
    LoadSoundData();
    LoadAutoUseItemData();
    // Boosters still running show their effects again.
    if (CanvasUpgrade::instance) CanvasUpgrade::instance->ShowEffect();
}

// --- Coins and diamonds --------------------------------------------------------------------------

void GameController::AddCoin(int64_t value, const glm::vec3& position) {
    // The sum stops at the largest amount. A plain addition could overflow to a negative one,
    // which LoadCoin would turn into 0 at the next start.
    coin = Saturating::Add(coin, value);
    Statistics::NoteCoinsAdded(value);
    RefreshCoinDisplays();
}

// The coins are credited at once, but the counter is refreshed only when the label lands, in the
// completion of AnimateCoinFly. Without the top canvas there is nowhere to fly to; the payment
// stands all the same.
void GameController::AddCoinForBonus(int64_t value, const glm::vec3& position) {
    coin = Saturating::Add(coin, value);
    Statistics::NoteCoinsAdded(value);
    Statistics::NoteCoinsFrom(Statistics::CoinSource::Bonus, value);
    if (!CanvasTop::instance) return;
    AnimateCoinFly(position, CanvasTop::instance->GetTextCoinPos(), value);
}

void GameController::SubtractDamage(int64_t value, const glm::vec3& position) { _AnimateDamageFly(position, value); }

void GameController::UpdateTextLevel() {
    if (CanvasTop::instance) CanvasTop::instance->SetTextCurrentLevel("关卡 " + std::to_string(currentLevel));
}

void GameController::UpdateTextCoin() {
    if (CanvasTop::instance)
        CanvasTop::instance->SetTextCoin("O " + Utilities::getStringFromNumber(static_cast<double>(coin), false));
}

void GameController::UpdateTextDiamond() {
    if (CanvasTop::instance)
        CanvasTop::instance->SetTextDiamond(Utilities::getStringFromNumber(static_cast<double>(diamond), false));
}

void GameController::LoadCoin() { LoadCoins(game); }

void GameController::LoadDiamond() {
    LoadDiamonds(game);
    UpdateTextDiamond();
}

void GameController::LoadLevel() {
    LoadLevelFrom(game);
    UpdateTextLevel();
}

void GameController::SaveCoin() { SaveCoins(game, canvasPopUp ? canvasPopUp->CoinsInFlight() : 0); }
void GameController::SaveDiamond() { SaveDiamonds(game); }
void GameController::SaveLevel() { SaveLevelTo(game); }

void GameController::UpdateOfflineEarningValue(double value) { offlineEarning = value; }

void GameController::LoadOfflineEarningValue() {
    offlineEarning = game.Upgrade_offlineearning_value();
    // Zero is a valid value and is kept; only a negative one falls back to the base value.
    if (offlineEarning < 0.0) {
        Log::Error("OfflineEarning out of range: ", offlineEarning);
        offlineEarning = static_cast<double>(BaseValue::basevalue_offlineearning);
    }
}

// The store takes a float, so large values come back rounded to about seven digits: 16777217 is
// read as 16777216.
void GameController::SaveOfflineEarningValue() {
    game.SetUpgrade_offlineearning_value(static_cast<float>(offlineEarning));
}

// A price equal to the diamonds is enough. The table has no entry for the enum's value 0, hence
// the minus 1: the type with value 1 reads the first price. A new paid booster needs both a case
// here and a price in the table. Other types only ask that the balance is not negative.
bool GameController::CheckIsEnoughDiamond(BoosterType type) const {
    switch (type) {
        case BoosterType::Speed:
        case BoosterType::TimeWarp:
        case BoosterType::Cooldown:
        case BoosterType::Revenue: return diamond >= BaseValue::diamond_booster[static_cast<int32_t>(type) - 1];
        default: return diamond >= 0;
    }
}

// --- Save points ---------------------------------------------------------------------------------

void GameController::SaveData() {
    SaveLevel();
    SaveCoin();
    SaveDiamond();
    SaveOfflineEarningValue();
    SaveLastTimeCloseApp();
    SavedParts::SaveUpgradePanel();
    if (CanvasItem* bar = SavedParts::ItemBar()) bar->SaveItemData();
    SavedParts::SaveGunStats();
    if (Statistics::instance) Statistics::instance->Save();
    PlayerPrefs::Flush();
}

void GameController::SaveDataInvoke() {
    SaveOfflineEarningValue();
    SaveCoin();
    SaveDiamond();
    SaveLevel();
    // The close time too: a game that is killed (or crashes) never reaches its quit save, and
    // its next start must not pay the time it was played as time away.
    SaveLastTimeCloseApp();
    SavedParts::SaveUpgradePanel();
    SavedParts::SaveGunStats();
    if (Statistics::instance) Statistics::instance->Save();
    PlayerPrefs::Flush();
}

void GameController::PushData() { SaveDataInvoke(); }

// Going to the background saves and stamps the close time; coming back reads that stamp and offers
// what was earned meanwhile.
void GameController::OnApplicationPause(bool paused) {
    if (!dataLoaded_) return;  // before the first frame: its LoadData measures the absence
    if (paused)
        SaveData();
    else
        GetOfflineRevenue();
}

void GameController::OnApplicationQuit() {
    // If nothing was loaded there is nothing to save, and the store keeps what it has.
    if (!dataLoaded_) return;
    SaveData();
    PlayerPrefs::Flush();
}

// --- Offline earnings ----------------------------------------------------------------------------

void GameController::SaveLastTimeCloseApp() {
    Log::Debug("SaveLastTimeCloseApp");
    // The time is UTC, so travelling to another time zone or a change to summer time does not
    // alter the measured absence. It is cut to whole ticks in the same way as the time it is later
    // compared with.
    const GameData::DateTime now = std::chrono::floor<GameData::Ticks>(Clock::Current().NowUtc());
    game.SetLast_time_close_app(std::to_string(GameData::DateTimeToBinary(now)));
}

void GameController::GetOfflineRevenue() {
    Log::Debug("GetOfflineRevenue");
    LoadOfflineEarningValue();
    const std::string stored = game.Last_time_close_app();
    Log::Debug("lastTimeCloseApp: ", stored);
    const auto now = std::chrono::floor<GameData::Ticks>(Clock::Current().NowUtc());
    const OfflinePay pay = OfflinePay::For(stored, now, offlineEarning);
    switch (pay.outcome) {
        case OfflinePay::Outcome::Unreadable: Log::Error("lastTimeCloseApp is not a number: ", stored); return;
        case OfflinePay::Outcome::OutOfRange: Log::Error("lastTimeCloseApp is out of range: ", stored); return;
        default: break;
    }
    Log::Debug("OFfline time: ", pay.seconds);
    if (pay.outcome == OfflinePay::Outcome::ClockBack) Log::Debug("No value");
    if (pay.outcome != OfflinePay::Outcome::Paid) return;
    Log::Debug("Offline earning value: ", offlineEarning);
    Log::Debug("Money to get: ", pay.money);
    // Paying goes through the offline-earnings popup. Without one in the scene nothing is paid
    // and the close time stays until the next save point writes its own.
    if (!canvasPopUp) return;
    PlayerPrefs::DeleteKey(PlayerPrefKey::KEY_LAST_TIME_CLOSE_APP);
    canvasPopUp->Offer(pay.money);
}

// --- Level sequence ------------------------------------------------------------------------------

void GameController::MoveGrid(float dx) {
    if (!DynamicGrid::instance) return;
    Transform& t = DynamicGrid::instance->transform();
    // The shift is relative, so the steps add up: two normal level steps leave the grid 40 units
    // from where it was.
    t.SetPosition(t.position() + glm::vec3(dx, 0.0f, 0.0f));
}

// Clears the gun's waiting state and its last touch point, so that a press made in the finished
// level does not carry over into the next one.
void GameController::DropGunTouch() {
    if (!Gun::instance) return;
    Gun::instance->isWaiting = false;
    Gun::instance->waitAfterClick = 0.0f;
    Gun::instance->_touchPos = glm::vec2(Gun::kNoTouch, Gun::kNoTouch);
}

void GameController::CheckUnlockItemPanel() {
    if (Log::debugWanted()) Log::Debug(Log::ToText(BaseValue::level_unlock.size()) + "_________");
    for (std::size_t i = 0; i < BaseValue::level_unlock.size(); ++i) {
        if (BaseValue::level_unlock[i] != currentLevel) continue;
        CanvasItem* bar = SavedParts::ItemBar();
        if (bar && i < bar->listBtnItem.size()) ShowPanelUnlock(bar->listBtnItem[i]);
    }
}

// currentLevel is left alone and only its label is replaced. The stage is set up here, but the
// clock does not run yet: Update waits for isPlayingBonus, which StartBonus sets.
void GameController::StartBonusStage() {
    if (canvasBossFight) canvasBossFight->AnimateBossFight(true);
    Log::Debug("Bonus Level");
    if (CanvasTop::instance) CanvasTop::instance->SetTextCurrentLevel("奖励关卡");
    isBonus = true;
    if (DynamicGrid::instance) {
        DynamicGrid::instance->InitGridInfoBonus();
        DynamicGrid::instance->InitCells();
    }
}

// Ends a won level in one of three ways: a boss level leads into its bonus stage, another level
// into the next one, and the last level to the end-of-run panel. From level 7 the player goes to
// 8; from level 5 the bonus comes first and _StopBonus then goes on to 6.
void GameController::GoToNextLevel() {
    isIntersShowed = false;
    isDisableTouch = true;
    DropGunTouch();
    const int32_t L = currentLevel;
    Statistics::Note(Stat::LevelsCleared);
    if (L % 5 == 0) Statistics::Note(Stat::BossesBeaten);
    // The second condition keeps the last level out of the bonus branch even when it is divisible
    // by 5, so the run can end.
    if (L % 5 == 0 && L < BaseValue::level_reset) {
        MoveGrid(kLevelStep);
        StartBonusStage();
    } else {
        isBonus = false;
        if (L >= 1 && L < BaseValue::level_reset) {
            MoveGrid(kLevelStep);
            // Raised before the unlock check and the new map, so that both find the new level.
            currentLevel = L + 1;
            UpdateTextLevel();
            CheckUnlockItemPanel();
            if (DynamicGrid::instance) DynamicGrid::instance->InitNextMap();
        } else {
            // The run is complete; the player goes on from the end-of-run panel.
            // A preload of the next tank's art (its result is not needed here).
            Utilities::LoadImageFrom("Textures/Tanks/Tank2/Tank2");
            // After the first run the panel shows the second tank; after later runs it shows the
            // third one, marked as coming soon.
            if (game.Num_of_time_reset() == 1)
                ShowPanelReach100Level(Utilities::LoadImageFrom("Textures/Tanks/Tank2/Tank2"), false);
            else
                ShowPanelReach100Level(Utilities::LoadImageFrom("Textures/Tanks/Tank3/Tank3"), true);
        }
    }
    if (Tank::instance) Tank::instance->StartMove();
}

// Does not touch currentLevel or isBonus: the caller sets them first, as ResetGame does when it
// goes back to level 1. It clears the old diamonds and enemies before the grid moves.
void GameController::_GoToNextLevel() {
    isIntersShowed = false;
    if (DiamondObjectPooler::instance) DiamondObjectPooler::instance->DisableAllDiamond();
    if (DynamicGrid::instance) DynamicGrid::instance->ClearAllEnemy();
    MoveGrid(kLevelStep);
    CheckUnlockItemPanel();
    if (DynamicGrid::instance) DynamicGrid::instance->InitNextMap();
    if (Tank::instance) Tank::instance->StartMove();
}

void GameController::_GoToNextLevelWithoutSound() { _GoToNextLevel(); }

// Advances with a change of landscape and, unlike GoToNextLevel, notes nothing in the statistics.
// A level divisible by 5 leads into the bonus stage and keeps its number.
void GameController::NextLevel() {
    ChangeBackground();
    // Needs isBonus as it was in the stage being left, so this must come before the branches below
    // change it.
    if (DynamicGrid::instance) DynamicGrid::instance->_ClearAllEnemy(isBonus);
    MoveGrid(kLevelStep);
    if (DiamondObjectPooler::instance) DiamondObjectPooler::instance->DisableAllDiamond();
    if (currentLevel % 5 != 0) {
        isBonus = false;
        currentLevel += 1;
        UpdateTextLevel();
        CheckUnlockItemPanel();
        if (DynamicGrid::instance) DynamicGrid::instance->InitNextMap();
    } else {
        StartBonusStage();
    }
    if (Tank::instance) Tank::instance->StartMove();
}

// Jumps straight to level 100. Since the unlock check looks for an exact match, items that belong
// to the levels in between open no panel.
void GameController::GotoLevel100() {
    isIntersShowed = false;
    isDisableTouch = true;
    if (DiamondObjectPooler::instance) DiamondObjectPooler::instance->DisableAllDiamond();
    isBonus = false;
    DropGunTouch();
    if (DynamicGrid::instance) DynamicGrid::instance->ClearAllEnemy();
    MoveGrid(kLevelStep);
    currentLevel = 100;
    UpdateTextLevel();
    // Raises only the gun's runtime power here; the next SaveGunStats is what passes the gun's
    // stats on to the store.
    if (Gun::instance) Gun::instance->power = 1000000;
    CheckUnlockItemPanel();
    if (DynamicGrid::instance) DynamicGrid::instance->InitNextMap();
    if (Tank::instance) Tank::instance->StartMove();
}

void GameController::ShowPanelUnlock(ButtonItem* button) {
    Log::Debug("ShowPanelUnlock");
    Handle<ButtonItem> item(button);
    AnnouncementQueue::Request("unlock panel", &gameObject(), [this, item]() -> GameObject* {
        if (SoundController::instance) SoundController::instance->PlaySoundUnlockNewItem();
        CanvasItem* bar = SavedParts::ItemBar();
        if (!bar) return nullptr;
        GameObject* panel = Instantiate(template_CanvasUnlock, bar->transform().parent());
        if (CanvasUnlock* unlock = panel ? panel->GetComponent<CanvasUnlock>() : nullptr) unlock->InitValue(item.Get());
        return panel;
    });
}

void GameController::ShowPanelReach100Level(std::shared_ptr<Sprite> sprite, bool isComingSoon) {
    Log::Debug("ShowPanelReach100Level");
    AnnouncementQueue::Request("end-of-run panel", &gameObject(), [this, sprite, isComingSoon]() -> GameObject* {
        if (SoundController::instance) SoundController::instance->PlaySoundReachLevel100();
        // The panel opens beside the item bar. It carries its own canvas over the whole screen,
        // so without an item bar (the error line) it still opens on its own: a run can always be
        // restarted.
        CanvasItem* bar = SavedParts::ItemBar();
        GameObject* panel = Instantiate(template_CanvasReach100Level, bar ? bar->transform().parent() : nullptr);
        if (CanvasReach100Level* end = panel ? panel->GetComponent<CanvasReach100Level>() : nullptr)
            end->InitValue(sprite, isComingSoon);
        return panel;
    });
}

// --- Bonus levels --------------------------------------------------------------------------------

void GameController::StartBonus() { BonusLevel::Start(*this); }
void GameController::Update() { BonusLevel::Tick(*this); }
Routine GameController::_StopBonus() { return BonusLevel::End(*this); }
void GameController::StopBonus() { BonusLevel::EndAtOnce(*this); }

// --- The reset of a run --------------------------------------------------------------------------

void GameController::StartReset() {
    isIntersShowed = false;
    if (DiamondObjectPooler::instance) DiamondObjectPooler::instance->DisableAllDiamond();
    if (DynamicGrid::instance) DynamicGrid::instance->ClearAllEnemy();
    // No map is built for this step. That is left to ResetGame, which does it through
    // _GoToNextLevelWithoutSound.
    MoveGrid(kLevelStep);
    if (Tank::instance) Tank::instance->StartMoveWithoutSound();
    if (SoundController::instance) {
        // The booster's sound is stopped first, since the boosters do not carry over into the new
        // run.
        SoundController::instance->StopSoundSpeedBoosterUsing();
        SoundController::instance->PlaySoundTankRunning();
    }
    if (CompleteCameraController::instance) CompleteCameraController::instance->FadeInFogToChangeTank();
}

void GameController::ResetOfflineEarning() {
    offlineEarning = static_cast<double>(BaseValue::basevalue_offlineearning);
    SaveOfflineEarningValue();
    LogReset("ResetOfflineEarning: ", offlineEarning, game.Upgrade_offlineearning_value());
}

void GameController::ResetLevel() {
    currentLevel = 1;
    UpdateTextLevel();
    game.SetLevel(1);
    LogReset("ResetLevel: ", currentLevel, game.Level());
}

void GameController::ResetUpgrade() { SavedParts::ResetUpgrades(); }
void GameController::ResetBooster() { SavedParts::ResetBoosters(); }
void GameController::ResetStats(int32_t numOfTimeReset) { SavedParts::ResetGunStats(numOfTimeReset); }

void GameController::ResetCoin() {
    coin = 0;
    game.SetCoin(0);
    UpdateTextCoin();
    SavedParts::RefreshUpgradeButtons(coin);
    LogReset("ResetCoin: ", coin, game.Coin());
}

void GameController::ResetItem() { SavedParts::ResetItems(); }

void GameController::ResetGame() { RunReset::InPlace(*this); }

void GameController::_ResetGame() { RunReset::WithSceneReload(*this); }

// --- Floating labels -----------------------------------------------------------------------------

void GameController::AnimateCoinFly(const glm::vec3& from, const glm::vec3& to, int64_t value) {
    FloatingLabels::CoinFly(from, to, value, [] {
        if (instance) instance->RefreshCoinDisplays();
    });
}

void GameController::_AnimateDamageFly(const glm::vec3& position, int64_t value) {
    FloatingLabels::DamageFly(position, value);
}

void GameController::_AnimateCoin(const glm::vec3& from, const glm::vec3& to, int64_t value) { RefreshCoinDisplays(); }

// --- Backgrounds ---------------------------------------------------------------------------------

void GameController::ChangeBackground() {
    // The draw gives 0, 1 or 2 and is repeated until it differs from the current landscape, so
    // each call brings a visible change.
    int32_t index = Random::Range(0, 3);
    while (index == currentBg) index = Random::Range(0, 3);
    currentBg = index;
    SetBackground(index);
}

void GameController::SetBackground(int32_t index) {
    if (index < 0 || index > 2) return;
    const std::vector<std::shared_ptr<Sprite>> sprites =
        BackgroundGetter::GetBackground(static_cast<BackgroundType>(index));
    // Positions 0 to 4 are used below; a landscape with a picture missing would put the wrong
    // pictures on the layers (the ground on the field), so it is not applied at all.
    if (sprites.size() < 5) {
        Log::Error("Background " + std::to_string(index) + " is missing pictures; the landscape stays as it is");
        return;
    }
    std::vector<SpriteRenderer*> ground;
    if (GroundObjectPooler::instance) {
        for (GameObject* piece : GroundObjectPooler::instance->pooledObjects)
            if (auto* renderer = piece ? piece->GetComponent<SpriteRenderer>() : nullptr) ground.push_back(renderer);
    }
    if (BackGround::instance) {
        BackGround::instance->ShowLandscape(sprites, ground);
    } else if (GroundObjectPooler::instance) {
        GroundObjectPooler::instance->SetSpriteAllGround(sprites[4]);
    }
}

// --- Player switches -----------------------------------------------------------------------------

void GameController::LoadSoundData() { PlayerSwitches::LoadSound(*this); }

void GameController::TurnOnSound() {
    if (SoundController::instance) SoundController::instance->TurnOnSound();
}

void GameController::TurnOffSound() {
    if (SoundController::instance) SoundController::instance->TurnOffSound();
}

void GameController::OnToggleSound() { PlayerSwitches::ToggleSound(*this); }

void GameController::LoadAutoUseItemData() {
    const bool value = game.Check_auto_use_item();
    if (CanvasItem::instance) CanvasItem::instance->isAutoUse = value;
    if (!toggleAutoUseItem) return;
    toggleAutoUseItem->SetIsOn(value);
    Toggle* toggle = toggleAutoUseItem.Get();
    toggleAutoUseItem->AddValueChangedListener([this, toggle](bool) { OnToggleAutoUseItem(toggle); });
}

void GameController::ShowAutoUseItem() { PlayerSwitches::ShowAutoUse(*this); }
void GameController::TurnOnAutoUseItem() { PlayerSwitches::SetAutoUse(*this, true); }
void GameController::TurnOffAutoUseItem() { PlayerSwitches::SetAutoUse(*this, false); }
void GameController::OnToggleAutoUseItem(Toggle*) { PlayerSwitches::ToggleAutoUse(*this); }
