#pragma once

#include <string>
#include <string_view>

// The texts of the player's extras (settings, statistics, backups, pause, help, welcome back)
// in the game's Chinese, the default, and in English, chosen in the settings. The game's own
// labels stay the Chinese literals of their code; with English chosen the screen draws them
// through Display.
class Texts {
public:
    enum class Language { Chinese, English };
    enum class Id {
        Settings,
        SoundVolume,
        MusicVolume,
        Sound,
        AutoUse,
        Fullscreen,
        Language,
        LanguageName,
        Statistics,
        Backups,
        ResetProgress,
        Close,
        Back,
        On,
        Off,
        ConfirmReset,
        ConfirmResetDetail,
        Yes,
        No,
        ThisRun,
        AllTime,
        Chart,
        PlayTime,
        LevelsCleared,
        BossesBeaten,
        BlocksBroken,
        ShellsFired,
        ItemsFired,
        CoinsEarned,
        CoinsFromShells,
        CoinsFromItems,
        CoinsFromBonus,
        CoinsFromOffline,
        CoinsFromTimeWarp,
        DiamondsEarned,
        DiamondsSpent,
        BestLevel,
        Resets,
        Export,
        Import,
        Restore,
        NoBackup,
        BackupAge,
        BackupsHint,
        Exported,
        ImportEmpty,
        ConfirmImport,
        ConfirmImportDetail,
        SocialPage,
        StorePage,
        Paused,
        PausedHint,
        Help,
        HelpKeys,
        HelpKeysMore,
        GameSpeed,
        BoostersBought,
        Achievements,
        AchLevel,
        AchBosses,
        AchBlocks,
        AchShells,
        AchItems,
        AchCoins,
        AchResets,
        AchPlayTime,
        AchBoosters,
        AchEarned,
        AchDone,
        AchSummary,
        AutoBuy,
        UiScale,
        WhatsNew,
        WelcomeBack,
        AwayFor,
        CoinsNow,
        OfflinePay,
        ItemsWaiting,
        BoostersRunning,
        Ok,
        HelpEndOfRun,
        Hints,
        FrameRate,
        HintAim,
        HintUpgrade,
        HintItem,
        HintBoss,
        HintBooster,
        BoosterSpeed,
        BoosterTimeWarp,
        BoosterCooldown,
        BoosterRevenue,
        BoosterForMinutes,
        BoosterAtOnce,
        Item1Name,
        Item2Name,
        Item3Name,
        Item4Name,
        Item5Name,
        Item6Name,
        Item7Name,
        ItemHowToFire,
        ChartNow,
        Count
    };

    static Language Current();
    static void SetLanguage(Language language);
    // "zh" or "en" (what the store keeps); anything else reads as Chinese.
    static std::string_view Code(Language language);
    static Language FromCode(std::string_view code);

    // The game's own Chinese labels as the current language shows them (they stay as they are
    // in Chinese): what the texts of the screen draw (Text's display translator).
    static std::string Display(const std::string& text);

    static std::string_view Get(Id id);
    static std::string_view Get(Id id, Language language);
};
