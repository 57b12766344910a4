#include "flow/GameController.h"
#include "flow/Statistics.h"

#include <limits>
#include <string>

#include "core/BaseValue.h"
#include "core/PlayerPrefKey.h"
#include "core/Saturating.h"
#include "core/Utilities.h"
#include "grid/CanvasBossFight.h"
#include "grid/CoinObjectPooler.h"
#include "grid/DiamondObjectPooler.h"
#include "grid/DynamicGrid.h"
#include "grid/GroundObjectPooler.h"
#include "grid/PoolerManager.h"
#include "items/ButtonItem.h"
#include "items/CanvasItem.h"
#include "platform/ui/Button.h"
#include "platform/frame/Clock.h"
#include "platform/frame/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/frame/Random.h"
#include "platform/app/SceneManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/object/Template.h"
#include "platform/render/TextMesh.h"
#include "platform/frame/Time.h"
#include "platform/ui/Toggle.h"
#include "platform/object/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/object/World.h"
#include "presentation/BackGround.h"
#include "presentation/BackgroundGetter.h"
#include "presentation/CanvasReach100Level.h"
#include "presentation/CanvasUnlock.h"
#include "presentation/CompleteCameraController.h"
#include "presentation/SoundController.h"
#include "scenes/MainGameRefs.h"
#include "ui/ADManager.h"
#include "ui/CanvasPopUp.h"
#include "ui/CanvasTop.h"
#include "ui/CoinText.h"
#include "ui/VidoeScenes.h"
#include "upgrades/ButtonBooster.h"
#include "upgrades/CanvasUpgrade.h"
#include "weapons/Gun.h"
#include "weapons/Tank.h"

// Where the controller calls a part the scene lacks it does what it does when that part is
// missing: the error line where there is one, otherwise nothing.

namespace {
using TemplatePaths::kGreenTank;
using TemplatePaths::kRedTank;
constexpr float kLevelStep = 20.0f;
constexpr float kBonusEndStepWithFog = 30.0f;

// The item bar, or null with the error line when the scene has none.
CanvasItem* ItemBar() {
    if (!CanvasItem::instance) Log::Error("Canvas Item not found!!!");
    return CanvasItem::instance;
}
// The count of the run after this one; the largest count stays the largest (it is the green tank
// either way) instead of wrapping to a negative one.
int32_t NextResetCount(int32_t count) { return count < std::numeric_limits<int32_t>::max() ? count + 1 : count; }
}  // namespace

// --- Properties ----------------------------------------------------------------------------------

void GameController::SetCurrentLevel(int32_t value) {
    currentLevel = value;
    UpdateTextLevel();
}

void GameController::SetDiamond(int64_t value) {
    diamond = value;
    UpdateTextDiamond();
}

// --- Lifecycle -----------------------------------------------------------------------------------

void GameController::Awake() {
    Time::SetTargetFrameRate(60);
    GameObject* world = GameObject::FindWithTag("World");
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
    Instantiate(LoadTemplate(resets < 2 ? kRedTank : kGreenTank), &world->transform());
}

void GameController::Start() {
    LoadData();
    RefreshUpgradeButtons();
    UpdateTextCoin();
    UpdateTextLevel();
    UpdateTextDiamond();
    if (PoolerManager::instance) PoolerManager::instance->ChangeObjectPool(game.Num_of_time_reset());
}

void GameController::LoadGunAndPanels() {
    if (Gun::instance)
        Gun::instance->LoadStats();
    else
        Log::Error("Gun not found!!!");
    LoadUpgradePanel();
    if (CanvasItem* bar = ItemBar()) {
        bar->LoadItemData();
        bar->CheckUnlockItem(currentLevel);
    }
}

void GameController::LoadUpgradePanel() {
    if (!CanvasUpgrade::instance) {
        Log::Error("Canvas Upgrade not found!!!");
        return;
    }
    CanvasUpgrade::instance->LoadUpgradeData();
    CanvasUpgrade::instance->LoadBoosterData();
}

void GameController::SaveUpgradePanel() {
    if (!CanvasUpgrade::instance) {
        Log::Error("Canvas Upgrade not found!!!");
        return;
    }
    CanvasUpgrade::instance->SaveUpgradeData();
    CanvasUpgrade::instance->SaveBoosterData();
}

void GameController::RefreshUpgradeButtons() {
    if (CanvasUpgrade::instance) CanvasUpgrade::instance->UpdateAllButtonUpgradeInteraction(static_cast<double>(coin));
}

void GameController::RefreshCoinDisplays() {
    UpdateTextCoin();
    RefreshUpgradeButtons();
    if (CanvasTop::instance) CanvasTop::instance->AnimateTextCoin();
}

void GameController::SaveGunStats() {
    if (Gun::instance)
        Gun::instance->SaveStats();
    else
        Log::Error("Gun not found!!!");
}

void GameController::LoadData() {
    LoadCoin();
    LoadDiamond();
    LoadLevel();
    LoadOfflineEarningValue();
    LoadGunAndPanels();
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
    coin = Saturating::Add(coin, value);
    Statistics::NoteCoinsAdded(value);
    RefreshCoinDisplays();
}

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

// A damaged save file can hold numbers no run reaches; they are brought back to the nearest
// value a run can have (and the next save writes that).
void GameController::LoadCoin() {
    coin = game.Coin();
    if (coin < 0) {
        Log::Error("Coin out of range: ", coin);
        coin = 0;
    }
}

void GameController::LoadDiamond() {
    diamond = game.Diamond();
    if (diamond < 0) {
        Log::Error("Diamond out of range: ", diamond);
        diamond = 0;
    }
    UpdateTextDiamond();
}

void GameController::LoadLevel() {
    currentLevel = game.Level();
    if (currentLevel < 1 || currentLevel > BaseValue::level_reset) {
        Log::Error("Level out of range: ", currentLevel);
        currentLevel = currentLevel < 1 ? 1 : BaseValue::level_reset;
    }
    UpdateTextLevel();
}

// Coins already paid but still flying to the counter are saved as arrived: a quit or a trip to
// the background in that half second must not lose them.
void GameController::SaveCoin() {
    game.SetCoin(canvasPopUp ? Saturating::Add(coin, canvasPopUp->CoinsInFlight()) : coin);
}
void GameController::SaveDiamond() { game.SetDiamond(diamond); }

void GameController::SaveLevel() {
    // A bonus level is never resumed: a restart continues with the level after it.
    game.SetLevel(isBonus ? currentLevel + 1 : currentLevel);
}

void GameController::UpdateOfflineEarningValue(double value) { offlineEarning = value; }

void GameController::LoadOfflineEarningValue() {
    offlineEarning = game.Upgrade_offlineearning_value();
    if (offlineEarning < 0.0) {
        Log::Error("OfflineEarning out of range: ", offlineEarning);
        offlineEarning = static_cast<double>(BaseValue::basevalue_offlineearning);
    }
}

void GameController::SaveOfflineEarningValue() {
    game.SetUpgrade_offlineearning_value(static_cast<float>(offlineEarning));
}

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
    SaveUpgradePanel();
    if (CanvasItem* bar = ItemBar()) bar->SaveItemData();
    SaveGunStats();
    if (Statistics::instance) Statistics::instance->Save();
    PlayerPrefs::Flush();
}

void GameController::SaveDataInvoke() {
    SaveOfflineEarningValue();
    SaveCoin();
    SaveDiamond();
    SaveLevel();
    SaveUpgradePanel();
    SaveGunStats();
    if (Statistics::instance) Statistics::instance->Save();
    PlayerPrefs::Flush();
}

void GameController::PushData() { SaveDataInvoke(); }

void GameController::OnApplicationPause(bool paused) {
    if (!dataLoaded_) return;  // before the first frame: its LoadData measures the absence
    if (paused)
        SaveData();
    else
        GetOfflineRevenue();
}

void GameController::OnApplicationQuit() {
    if (!dataLoaded_) return;
    SaveData();
    PlayerPrefs::Flush();
}

// --- Offline earnings ----------------------------------------------------------------------------

void GameController::SaveLastTimeCloseApp() {
    Log::Debug("SaveLastTimeCloseApp");
    const GameData::DateTime now = std::chrono::floor<GameData::Ticks>(Clock::Current().NowUtc());
    game.SetLast_time_close_app(std::to_string(GameData::DateTimeToBinary(now)));
}

void GameController::GetOfflineRevenue() {
    Log::Debug("GetOfflineRevenue");
    LoadOfflineEarningValue();
    const std::string stored = game.Last_time_close_app();
    Log::Debug("lastTimeCloseApp: ", stored);
    int64_t binary = 0;
    try {
        binary = std::stoll(stored);
    } catch (...) {
        Log::Error("lastTimeCloseApp is not a number: ", stored);
        return;
    }
    const std::optional<GameData::DateTime> last = GameData::DateTimeFromBinary(binary);
    if (!last) {
        Log::Error("lastTimeCloseApp is out of range: ", stored);
        return;
    }
    const auto now = std::chrono::floor<GameData::Ticks>(Clock::Current().NowUtc());
    const double seconds = std::chrono::duration<double>(now - *last).count();
    Log::Debug("OFfline time: ", seconds);
    if (seconds <= 0.0) {
        Log::Debug("No value");
        return;
    }
    if (seconds <= static_cast<double>(BaseValue::limit_time_for_next_offline_earning)) return;
    const int64_t money = Saturating::Mul(Saturating::ToInt64(offlineEarning), Saturating::ToInt64(seconds / 60.0));
    Log::Debug("Offline earning value: ", offlineEarning);
    Log::Debug("Money to get: ", money);
    // Paying goes through the offline-earnings popup. Without one in the scene the close time
    // is left in place, so the absence is still paid once the popup exists.
    if (!canvasPopUp) return;
    PlayerPrefs::DeleteKey(PlayerPrefKey::KEY_LAST_TIME_CLOSE_APP);
    canvasPopUp->gameObject().SetActive(true);
    canvasPopUp->SetOfflineMoney(money);
    canvasPopUp->UpdateText();
}

// --- Level sequence ------------------------------------------------------------------------------

void GameController::MoveGrid(float dx) {
    if (!DynamicGrid::instance) return;
    Transform& t = DynamicGrid::instance->transform();
    t.SetPosition(t.position() + glm::vec3(dx, 0.0f, 0.0f));
}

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
        CanvasItem* bar = ItemBar();
        if (bar && i < bar->listBtnItem.size()) ShowPanelUnlock(bar->listBtnItem[i]);
    }
}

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

void GameController::GoToNextLevel() {
    isIntersShowed = false;
    isDisableTouch = true;
    DropGunTouch();
    const int32_t L = currentLevel;
    Statistics::Note(Stat::LevelsCleared);
    if (L % 5 == 0) Statistics::Note(Stat::BossesBeaten);
    if (L % 5 == 0 && L < BaseValue::level_reset) {
        MoveGrid(kLevelStep);
        StartBonusStage();
    } else {
        isBonus = false;
        if (L >= 1 && L < BaseValue::level_reset) {
            MoveGrid(kLevelStep);
            currentLevel = L + 1;
            UpdateTextLevel();
            CheckUnlockItemPanel();
            if (DynamicGrid::instance) DynamicGrid::instance->InitNextMap();
        } else {
            // The run is complete; the player goes on from the end-of-run panel.
            // A preload of the next tank's art (its result is not needed here).
            Utilities::LoadImageFrom("Textures/Tanks/Tank2/Tank2");
            if (game.Num_of_time_reset() == 1)
                ShowPanelReach100Level(Utilities::LoadImageFrom("Textures/Tanks/Tank2/Tank2"), false);
            else
                ShowPanelReach100Level(Utilities::LoadImageFrom("Textures/Tanks/Tank3/Tank3"), true);
        }
    }
    if (Tank::instance) Tank::instance->StartMove();
}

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

void GameController::NextLevel() {
    ChangeBackground();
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
    if (Gun::instance) Gun::instance->power = 1000000;
    CheckUnlockItemPanel();
    if (DynamicGrid::instance) DynamicGrid::instance->InitNextMap();
    if (Tank::instance) Tank::instance->StartMove();
}

void GameController::ShowPanelUnlock(ButtonItem* button) {
    Log::Debug("ShowPanelUnlock");
    if (SoundController::instance) SoundController::instance->PlaySoundUnlockNewItem();
    CanvasItem* bar = ItemBar();
    if (!bar) return;
    GameObject* panel = Instantiate(template_CanvasUnlock, bar->transform().parent());
    if (CanvasUnlock* unlock = panel ? panel->GetComponent<CanvasUnlock>() : nullptr) unlock->InitValue(button);
}

void GameController::ShowPanelReach100Level(std::shared_ptr<Sprite> sprite, bool isComingSoon) {
    Log::Debug("ShowPanelReach100Level");
    if (SoundController::instance) SoundController::instance->PlaySoundReachLevel100();
    // The panel opens beside the item bar. It carries its own canvas over the whole screen, so
    // without an item bar (the error line) it still opens on its own: a run can always be
    // restarted.
    CanvasItem* bar = ItemBar();
    GameObject* panel = Instantiate(template_CanvasReach100Level, bar ? bar->transform().parent() : nullptr);
    if (CanvasReach100Level* end = panel ? panel->GetComponent<CanvasReach100Level>() : nullptr)
        end->InitValue(std::move(sprite), isComingSoon);
}

// --- Bonus levels --------------------------------------------------------------------------------

void GameController::StartBonus() {
    Log::Debug("StartBonus");
    timeRemaining = static_cast<float>(BaseValue::bonus_time);
    if (CanvasTop::instance) CanvasTop::instance->ShowTextBonus();
    isPlayingBonus = true;
}

void GameController::Update() {
    if (!isBonus || !isPlayingBonus) return;
    const float r = timeRemaining - Time::deltaTime();
    timeRemaining = r;
    if (CanvasTop::instance) CanvasTop::instance->SetTextTimeBonus(Utilities::GetFormattedTime(r) + "s");
    if (timeRemaining <= 5.0f && !isBonusSoundPlaying) {
        if (SoundController::instance) SoundController::instance->PlaySoundTimeUp();
        isBonusSoundPlaying = true;
    }
    if (timeRemaining <= 0.0f) {
        isPlayingBonus = false;
        isBonusSoundPlaying = false;
        if (SoundController::instance) SoundController::instance->StopInvokeSoundTimeUp();
        StartCoroutine(_StopBonus(), "_StopBonus");
    }
}

Routine GameController::_StopBonus() {
    Log::Debug("StopBonus");
    timeRemaining = 0.0f;
    isBonus = false;
    if (SoundController::instance) SoundController::instance->PlaySoundEndBonus();
    if (DynamicGrid::instance) DynamicGrid::instance->ClearAllEnemyAfterBonus();
    co_await Wait(1.0);
    const int32_t L = currentLevel;
    if (L % BaseValue::num_level_change_bg != 0) {
        MoveGrid(kLevelStep);
    } else {
        MoveGrid(kBonusEndStepWithFog);
        if (CompleteCameraController::instance) CompleteCameraController::instance->FadeInFog();
    }
    SetCurrentLevel(L + 1);
    if (DynamicGrid::instance) DynamicGrid::instance->InitNextMap();
    if (Tank::instance) Tank::instance->StartMove();
    if (CanvasTop::instance) CanvasTop::instance->HideTextBonus();
}

void GameController::StopBonus() {
    Log::Debug("StopBonus");
    timeRemaining = 0.0f;
    isBonus = false;
    if (DynamicGrid::instance) DynamicGrid::instance->ClearAllEnemyAfterBonus();
    MoveGrid(kLevelStep);
    currentLevel += 1;
    UpdateTextLevel();
    if (DynamicGrid::instance) DynamicGrid::instance->InitNextMap();
    if (Tank::instance) Tank::instance->StartMove();
    if (CanvasTop::instance) CanvasTop::instance->HideTextBonus();
}

// --- The reset of a run --------------------------------------------------------------------------

void GameController::StartReset() {
    isIntersShowed = false;
    if (DiamondObjectPooler::instance) DiamondObjectPooler::instance->DisableAllDiamond();
    if (DynamicGrid::instance) DynamicGrid::instance->ClearAllEnemy();
    MoveGrid(kLevelStep);
    if (Tank::instance) Tank::instance->StartMoveWithoutSound();
    if (SoundController::instance) {
        SoundController::instance->StopSoundSpeedBoosterUsing();
        SoundController::instance->PlaySoundTankRunning();
    }
    if (CompleteCameraController::instance) CompleteCameraController::instance->FadeInFogToChangeTank();
}

void GameController::ResetOfflineEarning() {
    offlineEarning = static_cast<double>(BaseValue::basevalue_offlineearning);
    SaveOfflineEarningValue();
    Log::Debug("ResetOfflineEarning: ");
    Log::Debug("Runtime: ", offlineEarning);
    Log::Debug("KeyValue: ", game.Upgrade_offlineearning_value());
}

void GameController::ResetLevel() {
    currentLevel = 1;
    UpdateTextLevel();
    game.SetLevel(1);
    Log::Debug("ResetLevel: ");
    Log::Debug("Runtime: ", currentLevel);
    Log::Debug("KeyValue: ", game.Level());
}

void GameController::ResetUpgrade() {
    if (!CanvasUpgrade::instance) {
        Log::Error("Canvas Upgrade not found!!!");
        return;
    }
    CanvasUpgrade::instance->ResetUpgradeData();
}
void GameController::ResetBooster() {
    if (!CanvasUpgrade::instance) {
        Log::Error("Canvas Upgrade not found!!!");
        return;
    }
    CanvasUpgrade::instance->ResetBoosterData();
}

void GameController::ResetStats(int32_t numOfTimeReset) {
    if (!Gun::instance) {
        Log::Error("Gun not found!!!");
        return;
    }
    Gun::instance->ResetStats(numOfTimeReset);
    Log::Debug("ResetStats");
    Log::Debug("Power: ", Gun::instance->power);
    Log::Debug("BulletSpeed: ", Gun::instance->bulletSpeed);
    Log::Debug("ReloadSpeed: ", Gun::instance->reloadSpeed);
}

void GameController::ResetCoin() {
    coin = 0;
    game.SetCoin(0);
    UpdateTextCoin();
    RefreshUpgradeButtons();
    Log::Debug("ResetCoin: ");
    Log::Debug("Runtime: ", coin);
    Log::Debug("KeyValue: ", game.Coin());
}

void GameController::ResetItem() {
    if (CanvasItem* bar = ItemBar()) bar->ResetItemDate();
}

void GameController::ResetGame() {
    isBonus = false;
    const int32_t n = NextResetCount(game.Num_of_time_reset());
    game.SetNum_of_time_reset(n);
    ResetOfflineEarning();
    ResetLevel();
    if (CanvasItem* bar = ItemBar()) bar->CheckUnlockItem(1);
    ResetUpgrade();
    ResetBooster();
    ResetStats(n);
    ResetCoin();
    ResetItem();
    _GoToNextLevelWithoutSound();
    // Diamonds survive the reset, and the reload below reads them back from the store: the ones
    // collected since the last save point must be in it first, or they would be lost.
    SaveDiamond();
    Statistics::NoteReset();
    if (Statistics::instance) Statistics::instance->Save();
    PlayerPrefs::Flush();

    GameObject* world = GameObject::FindWithTag("World");
    CompleteCameraController* camera = CompleteCameraController::instance;
    if (camera) camera->isFollowTank = false;
    if (BackGround::instance) BackGround::instance->isFollowTank = false;
    glm::vec3 position(0.0f);
    if (Tank* old = Tank::instance) {
        position = old->transform().position();
        Destroy(&old->gameObject());
        // The old tank stays in the world until the end of the frame; the new one takes over
        // at once.
        Tank::instance = nullptr;
    }
    if (world) {
        GameObject* created =
            Instantiate(LoadTemplate(n == 1 ? kRedTank : kGreenTank), &world->transform(), position, glm::vec3(0.0f));
        tank = created ? created->GetComponent<Tank>() : nullptr;
        if (camera && tank) camera->SetTank(tank.Get());
        if (BackGround::instance && tank) BackGround::instance->SetTank(tank.Get());
    }

    LoadCoin();
    LoadDiamond();
    LoadLevel();
    LoadGunAndPanels();
    RefreshUpgradeButtons();
    UpdateTextCoin();
    UpdateTextLevel();
    UpdateTextDiamond();
    if (PoolerManager::instance) PoolerManager::instance->ChangeObjectPool(n);
}

void GameController::_ResetGame() {
    const int32_t n = NextResetCount(game.Num_of_time_reset());
    game.SetNum_of_time_reset(n);
    ResetOfflineEarning();
    ResetLevel();
    ResetUpgrade();
    ResetBooster();
    ResetStats(n);
    ResetCoin();
    ResetItem();
    SaveDiamond();  // the reloaded scene reads them from the store
    Statistics::NoteReset();
    if (Statistics::instance) Statistics::instance->Save();
    PlayerPrefs::Flush();
    if (SoundController::instance) SoundController::instance->StopSoundSpeedBoosterUsing();
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

// --- Floating labels -----------------------------------------------------------------------------

void GameController::AnimateCoinFly(const glm::vec3& from, const glm::vec3& to, int64_t value) {
    if (!CoinObjectPooler::instance) return;
    GameObject* label = CoinObjectPooler::instance->GetPooledObject();
    if (!label) return;
    CoinText* text = label->GetComponent<CoinText>();
    if (!text) {
        Log::Error("Coin label without its text: ", label->name());
        return;
    }
    label->SetActive(true);
    TextMesh* mesh = text->textCoin;
    if (mesh) mesh->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    text->SetText(std::to_string(value));
    text->SetSize(0.06f);
    text->flyFrom = from;
    label->transform().SetLocalScale(glm::vec3(0.0f));
    label->transform().SetPosition(from);
    // Every tween here (and the sequence) is on the label, and a tween whose target is gone or
    // switched off ends without its callbacks: they may hold the label itself. Each callback
    // holds at most two pointers, so none of them allocates.
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(*label, 0.5f, 0.2f).OnStart([label, text] {
        Tweens::Move(*label, text->flyFrom + glm::vec3(0.0f, 1.5f, 0.0f), 0.2f);
        if (text->textCoin) Tweens::Fade(*text->textCoin, 1.0f, 0.2f);
    }));
    s.Append(Tweens::Move(*label, glm::vec3(to.x - 1.0f, to.y, 0.0f), 0.5f).OnStart([label] {
        Tweens::Scale(*label, 1.0f, 0.35f);
        Tweens::Scale(*label, 0.0f, 0.1f).SetDelay(0.35f);
    }));
    s.OnComplete([label] {
        label->SetActive(false);
        if (instance) instance->RefreshCoinDisplays();
    });
    s.SetTarget(label);
}

void GameController::_AnimateDamageFly(const glm::vec3& position, int64_t value) {
    if (!CoinObjectPooler::instance) return;
    GameObject* label = CoinObjectPooler::instance->GetPooledObject();
    if (!label) return;
    label->SetActive(true);
    label->transform().SetLocalScale(glm::vec3(1.0f));
    CoinText* text = label->GetComponent<CoinText>();
    TextMesh* mesh = text ? text->textCoin : nullptr;
    if (mesh) mesh->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    const float cell = DynamicGrid::instance ? DynamicGrid::instance->cellSize.x : 0.0f;
    const float r = Random::Range(-cell, cell);
    label->transform().SetPosition(glm::vec3(position.x + 0.5f * r, position.y, position.z));
    if (text) {
        text->SetText(std::to_string(-value));
        text->SetSize(0.03f);
    }
    // The move's target is the label itself: a tween whose target is gone or switched off ends
    // without its callbacks, so the completion may hold the plain pointer (a handle would not
    // fit the callback's inline storage and cost an allocation per hit).
    Tweens::Move(*label, label->transform().position() + glm::vec3(0.0f, 2.0f, 0.0f), 0.5f)
        .OnStart([mesh] {
            if (mesh) Tweens::Fade(*mesh, 0.0f, 0.22f).SetDelay(0.22f);
        })
        .OnComplete([label] { label->SetActive(false); });
}

void GameController::_AnimateCoin(const glm::vec3& from, const glm::vec3& to, int64_t value) { RefreshCoinDisplays(); }

// --- Backgrounds ---------------------------------------------------------------------------------

void GameController::ChangeBackground() {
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
    if (BackGround::instance) {
        // Copies come three per layer; layers 3 and 4 (the clouds) are every landscape's.
        const std::vector<GameObject*>& copies = BackGround::instance->allCreateSprite;
        for (std::size_t i = 0; i < copies.size() && i < 18; ++i) {
            const std::size_t layer = i / 3;
            if (layer == 3 || layer == 4) continue;
            SpriteRenderer* renderer = copies[i] ? copies[i]->GetComponent<SpriteRenderer>() : nullptr;
            if (renderer) renderer->SetSprite(sprites[layer == 5 ? 3 : layer]);
        }
    }
    if (GroundObjectPooler::instance) GroundObjectPooler::instance->SetSpriteAllGround(sprites[4]);
}

// --- Player switches -----------------------------------------------------------------------------

void GameController::LoadSoundData() {
    const bool enabled = game.Check_sound_enable();
    if (SoundController::instance) SoundController::instance->isSoundEnable = enabled;
    if (buttonBG) buttonBG->gameObject().SetActive(!enabled);
    if (buttonForeGround) buttonForeGround->gameObject().SetActive(enabled);
}

void GameController::TurnOnSound() {
    if (SoundController::instance) SoundController::instance->TurnOnSound();
}

void GameController::TurnOffSound() {
    if (SoundController::instance) SoundController::instance->TurnOffSound();
}

void GameController::OnToggleSound() {
    const bool enabled = SoundController::instance && SoundController::instance->isSoundEnable;
    if (enabled) {
        SoundController::instance->PlaySoundButtonDefault();
        TurnOffSound();
        game.SetCheck_sound_enable(false);
        if (buttonBG) buttonBG->gameObject().SetActive(true);
        if (buttonForeGround) buttonForeGround->gameObject().SetActive(false);
    } else {
        TurnOnSound();
        const CanvasUpgrade* boosters = CanvasUpgrade::instance;
        if (boosters && boosters->buttonBoosterSpeed && boosters->buttonBoosterSpeed->isBoosterUsed &&
            SoundController::instance)
            SoundController::instance->PlaySoundSpeedBoosterUsing();
        game.SetCheck_sound_enable(true);
        if (buttonBG) buttonBG->gameObject().SetActive(false);
        if (buttonForeGround) buttonForeGround->gameObject().SetActive(true);
    }
}

void GameController::LoadAutoUseItemData() {
    const bool value = game.Check_auto_use_item();
    if (CanvasItem::instance) CanvasItem::instance->isAutoUse = value;
    if (!toggleAutoUseItem) return;
    toggleAutoUseItem->SetIsOn(value);
    Toggle* toggle = toggleAutoUseItem;
    toggleAutoUseItem->AddValueChangedListener([this, toggle](bool) { OnToggleAutoUseItem(toggle); });
}

void GameController::ShowAutoUseItem() {
    const CanvasItem* bar = ItemBar();
    if (toggleAutoUseItem && bar) toggleAutoUseItem->SetIsOnWithoutNotify(bar->isAutoUse);
}

// The switch on the screen shows what was turned, also when the item bar's key turned it.
void GameController::TurnOnAutoUseItem() {
    if (CanvasItem::instance) CanvasItem::instance->isAutoUse = true;
    game.SetCheck_auto_use_item(true);
    if (toggleAutoUseItem) toggleAutoUseItem->SetIsOnWithoutNotify(true);
}

void GameController::TurnOffAutoUseItem() {
    if (CanvasItem::instance) CanvasItem::instance->isAutoUse = false;
    game.SetCheck_auto_use_item(false);
    if (toggleAutoUseItem) toggleAutoUseItem->SetIsOnWithoutNotify(false);
}

void GameController::OnToggleAutoUseItem(Toggle* toggle) {
    if (SoundController::instance) SoundController::instance->PlaySoundButtonDefault();
    CanvasItem* bar = ItemBar();
    if (!bar) return;
    if (bar->isAutoUse) {
        TurnOffAutoUseItem();
        return;
    }
    // Switching on is paid with a rewarded video; unless it is watched to the end nothing changes,
    // and the switch, which turned on under the player's finger, shows what holds again (the
    // close after a watched video also reports false).
    VidoeScenes* video = ADManager::Instance ? ADManager::Instance->vidSce : nullptr;
    if (!video) {
        Log::Error("ADManager not found!!!");
        ShowAutoUseItem();
        return;
    }
    const bool showing = video->isReady();
    video->showVideo([](bool success) {
        if (!instance) return;
        if (success)
            instance->TurnOnAutoUseItem();
        else
            instance->ShowAutoUseItem();
    });
    if (!showing) ShowAutoUseItem();
}
