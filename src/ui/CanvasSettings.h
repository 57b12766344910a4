#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Texts.h"
#include "platform/object/SceneInstance.h"

class Button;
class GameObject;
class Image;
class Text;
class UIRect;

// The settings button's screens: the settings panel (sound and music volume,
// the sound, auto-use and fullscreen switches, the language, reset progress behind a
// confirmation), the statistics, the backups (export, import, restore), the pause screen, the
// keys' help and the welcome back after an absence. Every choice is stored under
// ExtraPrefKey's settings keys only once the player changes it, and applied again at start.
// The keys that open and close them are HotKeys'.
class CanvasSettings : public SceneInstance<CanvasSettings> {
public:
    static constexpr int kVolumeStep = 10;
    static constexpr double kWelcomeAfter = 180.0;  // seconds away, as the offline earnings
    // The card shows for 12 s, or 4 s when another announcement (a banner, a panel) waits.
    static constexpr double kWelcomeGivesWayAfter = 4.0;
    static constexpr float kWelcomeTextWidth = 640.0f;  // the card's text box, canvas units

    // Scene references, set by the builder.
    // Parts of its own object (its children, set in the scene), gone only with it: plain pointers.
    UIRect* panel = nullptr;        // scaled to fit the canvas
    GameObject* overlay = nullptr;  // dims the game and takes every touch while a screen is open
    GameObject* pageMain = nullptr;
    GameObject* pageStats = nullptr;
    GameObject* pageAchievements = nullptr;
    GameObject* pageBackups = nullptr;
    GameObject* pageConfirm = nullptr;
    GameObject* pageConfirmImport = nullptr;
    GameObject* pageHelp = nullptr;
    GameObject* pagePause = nullptr;
    GameObject* pageWelcome = nullptr;
    Image* soundFill = nullptr;
    Image* musicFill = nullptr;
    Text* soundValue = nullptr;
    Text* musicValue = nullptr;
    Text* soundSwitch = nullptr;
    Text* autoUseSwitch = nullptr;
    Text* fullscreenSwitch = nullptr;
    Text* hintsSwitch = nullptr;
    Text* frameRateButton = nullptr;
    Text* uiScaleButton = nullptr;
    Text* autoBuyButton = nullptr;  // its button is shown from the first reset on
    // A switch's button: green while on, grey while off.
    static constexpr const char* kSwitchOnSprite = "Textures/UI/Buttons/green";
    static constexpr const char* kSwitchOffSprite = "Textures/UI/Buttons/grey";
    std::vector<std::pair<Text*, Texts::Id>> labels;  // re-read when the language changes
    std::vector<Text*> statRun, statAll;              // one per Stat
    std::vector<UIRect*> chartCoins, chartLevel;      // the chart's bars, oldest first
    // The chart's axes: the top of the coin scale (left) and of the level scale (right), and
    // the span of time under the bars (oldest at the left, now at the right).
    Text* chartCoinsTop = nullptr;
    Text* chartLevelTop = nullptr;
    Text* chartSpan = nullptr;
    float chartHeight = 200.0f;
    std::array<Text*, 5> backupLabels{};
    std::array<GameObject*, 5> restoreButtons{};  // shown only for a slot that holds a backup
    Text* backupMessage = nullptr;
    Text* welcomeText = nullptr;

    // The stored choices (what the game does without them: full volume, a window, Chinese).
    int soundVolume = 100;
    int musicVolume = 100;
    bool fullscreen = false;
    int frameRate = 60;  // frames drawn a second: 60 or 30
    Texts::Language language = Texts::Language::Chinese;

    // --- The screens ---
    void Open();  // the settings panel
    void CloseAll();
    void ShowStatistics();
    void ShowAchievements();
    void ShowBackups();
    void AskReset();
    void ConfirmReset();
    void ShowHelp();
    void ShowWelcome(double awaySeconds);
    void HideWelcome();
    bool anyOpen() const;

    // --- The settings ---
    void StepSoundVolume(int delta);
    void StepMusicVolume(int delta);
    void ToggleSound();
    void ToggleAutoUse();
    void ToggleFullscreen();
    void ToggleHints();
    void ToggleFrameRate();
    // The interface's size: 100 → 125 → 150 → 80 → 100 percent.
    static constexpr std::array<int, 4> kUiScales = {100, 125, 150, 80};
    int uiScale = 100;
    void CycleUiScale();
    void ToggleAutoBuy();
    void ToggleLanguage();

    // --- Backups ---
    void ExportSave();
    // Reads the save to import (the clipboard, else the export file) and, when the game would
    // take it, asks before it replaces the player's save.
    void ImportSave();
    void ConfirmImport();
    void CancelImport();
    void RestoreBackup(int slot);

    // --- Pause ---
    void TogglePause();
    bool paused() const { return paused_; }

    void LoadSettings();
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    void ShowPage(GameObject* page);
    void Refresh();
    void RefreshStatistics();
    void RefreshBackups();
    void ApplyVolumes() const;
    void ApplyFullscreen() const;
    // After an import, a restore or a reset: the scene starts again from the store.
    void ReloadFromStore();
    // The welcome card's text, from the time away and the coins as they are now.
    void RefreshWelcome();

    bool paused_ = false;
    float scaleBeforePause_ = 1.0f;
    float canvasWidth_ = 0.0f;
    double pausedAt_ = 0.0;
    double awayAtStart_ = 0.0;
    bool whatsNew_ = false;  // the welcome card says what is new
    double welcomeAway_ = 0.0;
    double welcomeShownAt_ = 0.0;  // game time
    int64_t welcomeCoins_ = 0;     // the coins the card's text shows
    std::string pendingImport_;    // the line the confirmation would import
};
