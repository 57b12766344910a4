#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "core/GameData.h"
#include "core/GameTypes.h"
#include "flow/RunLevel.h"
#include "platform/object/Handle.h"

class Button;
class ButtonItem;
class CanvasBossFight;
class CanvasPopUp;
struct Sprite;
class Tank;
class Template;
class Toggle;
class Transform;

// The hub of the main scene: start-up, the currencies of a run (coins, diamonds, the level),
// the level sequence with its bonus levels, the save points and the player's switches.
// Created first in the scene; everything else builds itself from what it loads. It is the scene's
// wallet and level (RunLevel, Wallet): parts that need only those include their headers.
class GameController : public SceneInstance<GameController, RunLevel> {
public:
    int32_t factorSpeed = 1;
    int32_t factorMoney = 1;
    float factorCooldown = 1.0f;
    GameData game;
    bool isPlayingBonus = false;
    bool isIntersShowed = false;
    bool isDisableTouch = false;
    bool isBonusSoundPlaying = false;
    // Scene references, set by the scene builder. A null one is a piece the scene lacks.
    Handle<Toggle> toggleAutoUseItem;
    Handle<CanvasPopUp> canvasPopUp;
    Handle<CanvasBossFight> canvasBossFight;
    Transform* diamondImagePos = nullptr;  // the top bar's diamond icon, which outlives every hit
    // Templates outlive every scene: plain pointers.
    const Template* template_CanvasUnlock = nullptr;
    const Template* template_CanvasReach100Level = nullptr;
    Handle<Button> buttonBG;
    Handle<Button> buttonForeGround;
    Handle<Tank> tank;
    double offlineEarning = 0.0;
    float timeRemaining = 0.0f;
    int32_t currentBg = 0;

    // Properties (CurrentLevel, Coin and Diamond come with the level and the wallet).
    double OfflineEarning() const { return offlineEarning; }
    void SetOfflineEarning(double value) { offlineEarning = value; }

    // Coins, diamonds and the top bar.
    void AddCoin(int64_t value, const glm::vec3& position);
    void AddCoinForBonus(int64_t value, const glm::vec3& position);
    void SubtractDamage(int64_t value, const glm::vec3& position);
    void UpdateTextLevel();
    void UpdateTextCoin();
    void UpdateTextDiamond();
    void LoadCoin();
    void LoadDiamond();
    void LoadLevel();
    void SaveCoin();
    void SaveDiamond();
    void SaveLevel();
    void UpdateOfflineEarningValue(double value);
    void LoadOfflineEarningValue();
    void SaveOfflineEarningValue();
    bool CheckIsEnoughDiamond(BoosterType type) const;

    // Start-up and save points.
    void LoadData();
    void SaveData();
    void SaveDataInvoke();
    void PushData();

    // Offline earnings.
    void SaveLastTimeCloseApp();
    void GetOfflineRevenue();

    // Level sequence. The grid moves on by kLevelStep for each new level.
    static constexpr float kLevelStep = 20.0f;
    void MoveGrid(float dx);
    void GoToNextLevel();
    void _GoToNextLevel();
    void _GoToNextLevelWithoutSound();
    void NextLevel();
    void GotoLevel100();
    void ShowPanelUnlock(ButtonItem* button);
    void ShowPanelReach100Level(std::shared_ptr<Sprite> sprite, bool isComingSoon);
    void ShowInterstitial() {}

    // Bonus levels.
    void StartBonus();
    Routine _StopBonus();
    void StopBonus();

    // The reset of a run.
    void StartReset();
    void ResetGame();
    void _ResetGame();
    void ResetOfflineEarning();
    void ResetLevel();
    void ResetUpgrade();
    void ResetBooster();
    void ResetStats(int32_t numOfTimeReset);
    void ResetCoin();
    void ResetItem();

    // Floating labels.
    void AnimateCoinFly(const glm::vec3& from, const glm::vec3& to, int64_t value);
    void _AnimateDamageFly(const glm::vec3& position, int64_t value);
    void _AnimateCoin(const glm::vec3& from, const glm::vec3& to, int64_t value);

    // Backgrounds.
    void ChangeBackground();
    void SetBackground(int32_t index);

    // Player switches.
    void LoadSoundData();
    void TurnOnSound();
    void TurnOffSound();
    void OnToggleSound();
    void LoadAutoUseItemData();
    void TurnOnAutoUseItem();
    void TurnOffAutoUseItem();
    void OnToggleAutoUseItem(Toggle* toggle);
    // The switch shows whether automatic use is on (after a video that did not pay for it).
    void ShowAutoUseItem();

    // Engine hooks.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

protected:
    void ShowCoins() override { UpdateTextCoin(); }
    void ShowDiamonds() override { UpdateTextDiamond(); }
    void ShowLevel() override { UpdateTextLevel(); }

private:
    // What every change of coins refreshes: the coin label, the upgrade buttons, the pulse.
    void RefreshCoinDisplays();
    void CheckUnlockItemPanel();
    void StartBonusStage();
    void DropGunTouch();

    // LoadData has run. Until then the fields hold nothing of the player's (a trip to the
    // background or a quit can come before the first frame), so the pause and quit saves skip.
    bool dataLoaded_ = false;
};
