// The settings button's screens played as a player does, through scripted taps and keys: each
// choice is stored and applied again at the next start, a game nobody configures writes no
// setting, the keys pause, mute, help and fire items, and reset progress keeps what it says.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/ExtraPrefKey.h"
#include "core/GameData.h"
#include "core/PlayerPrefKey.h"
#include "core/SaveExchange.h"
#include "core/Texts.h"
#include "flow/GameController.h"
#include "flow/Statistics.h"
#include "integration/MainGameOptions.h"
#include "items/ButtonItem.h"
#include "items/CanvasItem.h"
#include "platform/audio/AudioSystem.h"
#include "support/LogCapture.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SaveBackups.h"
#include "platform/store/SaveText.h"
#include "platform/services/WebPage.h"
#include "platform/input/Script.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/ui/Text.h"
#include "platform/frame/Time.h"
#include "platform/object/GameObject.h"
#include "presentation/AnnouncementQueue.h"
#include "presentation/SoundController.h"
#include "core/Utilities.h"
#include "ui/CanvasHints.h"
#include "ui/CanvasPopUp.h"
#include "ui/CanvasSettings.h"

namespace fs = std::filesystem;

namespace {

// A save directory of its own for one test, which several harnesses can use in turn to play
// successive starts of the game. Declare it before the harness: locals are destroyed in reverse
// order, so the directory then goes only after the game using it has gone.
struct Folder {
    fs::path path;
    explicit Folder(const std::string& prefs = "") {
        // mkdtemp overwrites the six X characters in place, so it needs this writable string
        // rather than a temporary.
        std::string pattern = (fs::temp_directory_path() / "idlebarrage-settings-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
        // The temporary stream is flushed and closed at the end of this statement, so the text is
        // on disk before a harness boots. With empty `prefs` no file is made, and the game starts
        // without a save.
        if (!prefs.empty()) std::ofstream(path / "prefs.txt") << prefs;
    }
    ~Folder() {
        // The error_code overload reports failure without throwing, which matters in a destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    TestHarness::Options Options(uint64_t seed = 4) const {
        TestHarness::Options o = MainGameOptions(seed);
        o.dataDir = path;
        // The files have to outlast the harness, both for Saved() and for a second start from the
        // same directory.
        o.keepDataDir = true;
        return o;
    }
    // Returns the file byte for byte, or an empty string when it can't be opened.
    std::string Saved() const {
        std::ifstream in(path / "prefs.txt", std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
};

void Play(TestHarness& h, const std::string& text, int limit = 600) {
    ASSERT_EQ(h.PlayScript(text, "settings script", limit), "");
    h.RunFrame();
}

TEST(SettingsPlay, EachChoiceIsStoredAndAppliedAgainAtStart) {
    LogCapture quiet;
    Folder data;
    {
        TestHarness h(data.Options());
        Play(h,
             "0.5 tap @buttonSettings\n"
             "0.5 tap @buttonSoundDown\n"
             "0.5 tap @buttonSoundDown\n"
             "0.5 tap @buttonMusicDown\n"
             "0.5 tap @buttonLanguage\n"
             "0.5 tap @buttonSoundSwitch\n"
             "0.5 tap @buttonFrameRate\n"
             "0.5 tap @buttonClose\n");
        const CanvasSettings& s = *CanvasSettings::instance;
        EXPECT_FALSE(s.anyOpen());
        EXPECT_EQ(s.frameRate, 30);
        EXPECT_EQ(Time::drawnFrameRate(), 30) << "applied at once";
        EXPECT_EQ(s.soundVolume, 80);
        EXPECT_EQ(s.musicVolume, 90);
        EXPECT_FLOAT_EQ(AudioSystem::Get().PlayerSoundVolume(), 0.8f) << "applied at once";
        EXPECT_EQ(Texts::Current(), Texts::Language::English);
        EXPECT_FALSE(SoundController::instance->isSoundEnable) << "the sound switch mirrored";
        h.Quit();
    }
    EXPECT_NE(data.Saved().find("KEY_SETTING_VOLUME_SOUND : 80 : System.Int32"), std::string::npos) << data.Saved();
    EXPECT_NE(data.Saved().find("KEY_SETTING_FRAME_RATE : 30 : System.Int32"), std::string::npos) << data.Saved();
    Texts::SetLanguage(Texts::Language::Chinese);
    AudioSystem::Get().SetPlayerVolumes(1.0f, 1.0f);

    TestHarness h(data.Options());
    h.RunFrames(2);
    const CanvasSettings& s = *CanvasSettings::instance;
    EXPECT_EQ(s.soundVolume, 80);
    EXPECT_EQ(s.musicVolume, 90);
    EXPECT_FLOAT_EQ(AudioSystem::Get().PlayerSoundVolume(), 0.8f);
    EXPECT_EQ(Texts::Current(), Texts::Language::English);
    EXPECT_FALSE(SoundController::instance->isSoundEnable);
    EXPECT_EQ(s.frameRate, 30);
    EXPECT_EQ(Time::drawnFrameRate(), 30);
    Texts::SetLanguage(Texts::Language::Chinese);
    AudioSystem::Get().SetPlayerVolumes(1.0f, 1.0f);
}

// Only the language of a first start is kept (the tests' system names none: Chinese).
TEST(SettingsPlay, AGameNobodyConfiguresWritesNoSettingButItsLanguage) {
    LogCapture quiet;
    Folder data;
    {
        TestHarness h(data.Options());
        Play(h, "0.5 tap @buttonSettings\n1 tap @buttonClose\n1.5 key H\n2 key Escape\n");
        h.Quit();
    }
    std::string saved = data.Saved();
    const std::string language = "KEY_SETTING_LANGUAGE : zh : System.String";
    ASSERT_NE(saved.find(language), std::string::npos) << saved;
    saved.erase(saved.find(language), language.size());
    EXPECT_EQ(saved.find("KEY_SETTING_"), std::string::npos) << saved;
    EXPECT_EQ(Texts::Current(), Texts::Language::Chinese);
    EXPECT_FLOAT_EQ(AudioSystem::Get().PlayerSoundVolume(), 1.0f);
}

TEST(SettingsPlay, KeysPauseMuteHelpAndFireItems) {
    LogCapture quiet;
    Folder data("KEY_LEVEL : 3 : System.Int32");  // the first item is unlocked at level 3
    TestHarness h(data.Options());
    h.RunSeconds(2.0);
    const CanvasSettings& s = *CanvasSettings::instance;

    Play(h, "2 key P\n");
    EXPECT_TRUE(s.paused());
    // Both clocks are sampled after the pause began, so three seconds of frames must leave them
    // exactly equal.
    const double frozen = Time::time();
    const int64_t playTime = Statistics::instance->Run(Stat::PlayTime);
    h.RunSeconds(3.0);
    EXPECT_EQ(Time::time(), frozen) << "time does not run while paused";
    EXPECT_EQ(Statistics::instance->Run(Stat::PlayTime), playTime);
    Play(h, "5.5 key Escape\n");
    EXPECT_FALSE(s.paused());
    EXPECT_FALSE(s.anyOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

    Play(h, "6 key M\n");
    EXPECT_FALSE(SoundController::instance->isSoundEnable);
    // The saved-game object keeps its own sound flag, which has to agree with the controller after
    // the key.
    EXPECT_FALSE(GameController::instance->game.Check_sound_enable());
    Play(h, "6.5 key H\n");
    EXPECT_TRUE(s.anyOpen());
    Play(h, "7 key Escape\n");
    EXPECT_FALSE(s.anyOpen()) << "Escape closes an open screen first";
    EXPECT_FALSE(s.paused());

    // An item's place in the list need not match its handler number, so the position is looked up.
    ButtonItem* first = CanvasItem::instance->listBtnItem[CanvasItem::ListPositionOfHandler(1)];
    ASSERT_TRUE(first->isUnlocked);
    // Without this the check after the key could pass on an item that was already waiting.
    ASSERT_FALSE(first->isItemWaiting);
    Play(h, "7.5 key 1\n");
    EXPECT_TRUE(first->isItemWaiting) << "key 1 fires the first item";
}

TEST(SettingsPlay, ResetProgressKeepsTheChoicesTheAllTimeStatisticsAndABackup) {
    LogCapture quiet;
    // Every seeded value differs from what a new run has, so each check below can tell kept from
    // reset.
    Folder data(
        "KEY_COIN : 5000 : System.Int64 ; KEY_DIAMOND : 40 : System.Int64 ; KEY_LEVEL : 12 : System.Int32 ; "
        "KEY_SETTING_LANGUAGE : en : System.String ; KEY_STAT_ALL_BLOCKS_BROKEN : 900 : System.Int64 ; "
        "KEY_STAT_RUN_BLOCKS_BROKEN : 300 : System.Int64 ; KEY_UPGRADE_LEVEL_POWER : 30 : System.Int32");
    TestHarness h(data.Options());
    Play(h, "0.5 tap @buttonSettings\n0.5 tap @buttonResetProgress\n0.5 tap @buttonConfirmReset\n");
    h.RunFrames(3);  // the scene starts again from the store
    const GameController& gc = *GameController::instance;
    EXPECT_EQ(gc.currentLevel, 1);
    // An upper bound rather than zero leaves room for coins earned in the first frames, while the
    // old 5000 would still fail.
    EXPECT_LT(gc.coin, 100);
    EXPECT_EQ(gc.diamond, 0);
    // The fallback is 0, so reading 1 shows that the key is present again and not merely erased.
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefKey::KEY_UPGRADE_LEVEL_POWER, 0), 1);
    // The two counters part here: the all-time 900 stays, while the run's 300 goes back to 0.
    EXPECT_EQ(Statistics::instance->AllTime(Stat::BlocksBroken), 900);
    EXPECT_EQ(Statistics::instance->Run(Stat::BlocksBroken), 0);
    EXPECT_EQ(Texts::Current(), Texts::Language::English);
    const auto backup = SaveBackups::Read(1);
    ASSERT_TRUE(backup);
    EXPECT_NE(backup->find("KEY_LEVEL : 12 : System.Int32"), std::string::npos) << "the old save is one restore away";
    Texts::SetLanguage(Texts::Language::Chinese);
}

// Two hours away: the card says so, with the coins and the offline pay, and goes by itself; a
// short absence shows nothing. It waits for the offline popup to be collected, and its coins
// are the coins after the collected money has landed.
TEST(SettingsPlay, AWelcomeBackAfterAnAbsenceSaysWhatChanged) {
    LogCapture quiet;
    const auto start = ManualClock::DefaultStart();
    const auto closed = std::chrono::floor<GameData::Ticks>(start - std::chrono::hours(2));
    Folder data("KEY_COIN : 777 : System.Int64 ; KEY_LAST_TIME_CLOSE_APP : " +
                std::to_string(GameData::DateTimeToBinary(closed)) + " : System.String");
    TestHarness h(data.Options());
    h.RunFrames(2);
    const CanvasSettings& s = *CanvasSettings::instance;
    CanvasPopUp& popup = *CanvasPopUp::instance;
    ASSERT_TRUE(popup.gameObject().activeSelf());
    EXPECT_FALSE(s.pageWelcome->activeSelf()) << "one announcement at a time: the popup first";
    popup.ButtonGetMoney();
    h.RunSeconds(1.0);
    ASSERT_TRUE(s.pageWelcome->activeSelf());
    ASSERT_EQ(GameController::instance->coin, 777 + 600);
    const std::string text = s.welcomeText->text();
    EXPECT_NE(text.find("2:00:00"), std::string::npos) << text;
    EXPECT_NE(text.find(Utilities::getStringFromNumber(777 + 600, false)), std::string::npos)
        << "the coins as they are now: " << text;
    EXPECT_NE(text.find("+600"), std::string::npos) << "5 coins a minute for 120 minutes: " << text;
    EXPECT_FALSE(s.anyOpen()) << "it holds nothing up";
    h.RunSeconds(13.0);
    EXPECT_FALSE(s.pageWelcome->activeSelf());

    h.Pause();
    h.clock().Advance(60.0);
    h.Resume();
    h.RunFrames(2);
    EXPECT_FALSE(s.pageWelcome->activeSelf()) << "a minute away is no absence";
}

}  // namespace

// Booted with English chosen, no text of the scene, hidden panels included (the offline popup,
// the end of the run, the unlock panel, the rewarded video, the booster panel), shows Chinese.
TEST(SettingsPlay, WithEnglishChosenNoTextOfTheSceneShowsChinese) {
    LogCapture quiet;
    Folder data("KEY_SETTING_LANGUAGE : en : System.String");
    TestHarness h(data.Options());
    h.RunFrames(30);
    ASSERT_EQ(Texts::Current(), Texts::Language::English);
    // The argument includes inactive objects, which is how the hidden panels are reached.
    const std::vector<Text*> texts = h.FindAll<Text>(true);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(texts.empty());
    for (const Text* t : texts) {
        // The check is on the string as displayed, since the component's own text may still be
        // untranslated.
        const std::string shown = Texts::Display(t->text());
        // In UTF-8 every byte of a non-ASCII character is 0x80 or above, so this rejects Chinese
        // and any other non-ASCII sign. The cast is needed where char is signed: 0xE4 would be -28
        // there and pass as below 0x80.
        EXPECT_TRUE(
            std::all_of(shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            << t->gameObject().name() << ": " << shown;
    }
    Texts::SetLanguage(Texts::Language::Chinese);
}

namespace {

// The one-time hints: the aiming hint of a first start goes when tapped and never comes back,
// or when the player aims; each later one comes when its moment does, one at a time; the
// settings turn them off.
TEST(HintsPlay, TheAimHintGoesWhenTappedAndNeverComesBack) {
    LogCapture quiet;
    Folder data;
    {
        TestHarness h(data.Options());
        Play(h, "0 tap @hintAim within 10\n");
        EXPECT_TRUE(CanvasHints::Done(CanvasHints::Hint::Aim));
        EXPECT_FALSE(h.FindObject("hintAim", true)->activeSelf());
        h.Quit();
    }
    EXPECT_NE(data.Saved().find("KEY_HINT_AIM : True : System.Boolean"), std::string::npos) << data.Saved();
    TestHarness h(data.Options());
    h.RunSeconds(3.0);
    EXPECT_FALSE(h.FindObject("hintAim", true)->activeSelf()) << "the next start shows it no more";
}

TEST(HintsPlay, TheAimHintGoesWhenThePlayerAims) {
    LogCapture quiet;
    Folder data;
    TestHarness h(data.Options());
    h.RunSeconds(1.0);
    ASSERT_EQ(CanvasHints::instance->Showing(), CanvasHints::Hint::Aim);
    Play(h, "1 tap 1300 650\n");
    h.RunSeconds(0.1);
    EXPECT_TRUE(CanvasHints::Done(CanvasHints::Hint::Aim));
    EXPECT_NE(CanvasHints::instance->Showing(), CanvasHints::Hint::Aim);
}

// A game left alone does not keep a hint for hours: after its time on the screen it goes by
// itself, kept as shown, and the next start does not bring it back.
TEST(HintsPlay, TheAimHintGoesByItselfInAGameLeftAlone) {
    LogCapture quiet;
    Folder data;
    {
        TestHarness h(data.Options());
        h.RunSeconds(1.0);
        ASSERT_EQ(CanvasHints::instance->Showing(), CanvasHints::Hint::Aim);
        h.RunSeconds(CanvasHints::kSecondsShown - 3.0);
        EXPECT_TRUE(h.FindObject("hintAim")->activeSelf()) << "time to read it";
        h.RunSeconds(3.0);
        EXPECT_FALSE(h.FindObject("hintAim", true)->activeSelf());
        EXPECT_TRUE(CanvasHints::Done(CanvasHints::Hint::Aim));
        h.Quit();
    }
    EXPECT_NE(data.Saved().find("KEY_HINT_AIM : True : System.Boolean"), std::string::npos) << data.Saved();
    TestHarness h(data.Options());
    h.RunSeconds(3.0);
    EXPECT_FALSE(h.FindObject("hintAim", true)->activeSelf()) << "the next start shows it no more";
}

TEST(HintsPlay, TheUpgradeHintComesWithTheCoinsAndGoesWithTheFirstPurchase) {
    LogCapture quiet;
    Folder data("KEY_COIN : 1000 : System.Int64 ; KEY_HINT_AIM : True : System.Boolean");
    TestHarness h(data.Options());
    h.RunSeconds(1.0);
    ASSERT_EQ(CanvasHints::instance->Showing(), CanvasHints::Hint::Upgrade);
    EXPECT_TRUE(h.FindObject("hintUpgrade")->activeSelf());
    Play(h, "1 tap @buttonUpgradePower\n");
    EXPECT_TRUE(CanvasHints::Done(CanvasHints::Hint::Upgrade));
    EXPECT_FALSE(h.FindObject("hintUpgrade", true)->activeSelf());
}

TEST(HintsPlay, HintsStepAsideForAScreenAndTheSettingTurnsThemOff) {
    LogCapture quiet;
    Folder data;
    TestHarness h(data.Options());
    Play(h, "0.5 tap @buttonSettings\n");
    EXPECT_EQ(CanvasHints::instance->Showing(), CanvasHints::Hint::Count) << "no hint over the settings";
    Play(h, "1 tap @buttonHintsSwitch\n1 tap @buttonClose\n");
    h.RunSeconds(1.0);
    EXPECT_FALSE(CanvasHints::Enabled());
    EXPECT_EQ(CanvasHints::instance->Showing(), CanvasHints::Hint::Count);
    EXPECT_FALSE(CanvasHints::Done(CanvasHints::Hint::Aim)) << "off is not shown";
    h.Quit();
    EXPECT_NE(data.Saved().find("KEY_SETTING_HINTS : False : System.Boolean"), std::string::npos) << data.Saved();
}

// The import of the backups page asks before it replaces the save, and only about a save the
// game would take: a part of a save is refused at once with its reason.
TEST(SettingsPlay, AnImportAsksBeforeItReplacesTheSave) {
    LogCapture quiet;
    std::string line;
    {
        Folder played("KEY_LEVEL : 42 : System.Int32 ; KEY_COIN : 4242 : System.Int64");
        TestHarness h(played.Options());
        h.RunFrames(2);
        h.Quit();
        line = SaveExchange::Export();
    }
    Folder data;
    TestHarness h(data.Options());
    h.RunFrames(2);
    CanvasSettings& s = *CanvasSettings::instance;
    const fs::path exchange = data.path / "save-export.txt";
    std::ofstream(exchange) << SaveText::Encode(SaveExchange::Version, "KEY_LEVEL : 42 : System.Int32") << "\n";
    Play(h, "0.5 tap @buttonSettings\n0.5 tap @buttonBackups\n0.5 tap @buttonImportSave\n");
    EXPECT_FALSE(s.pageConfirmImport->activeSelf()) << "refused: nothing to ask";
    EXPECT_NE(s.backupMessage->text().find("lacks KEY_COIN"), std::string::npos) << s.backupMessage->text();

    std::ofstream(exchange, std::ios::trunc) << line << "\n";
    const std::string before = data.Saved();
    Play(h, "1 tap @buttonImportSave\n");
    ASSERT_TRUE(s.pageConfirmImport->activeSelf());
    EXPECT_EQ(data.Saved(), before) << "nothing replaced while it asks";
    Play(h, "1.5 tap @buttonCancelImport\n");
    EXPECT_TRUE(s.pageBackups->activeSelf());
    EXPECT_EQ(GameController::instance->currentLevel, 1);

    Play(h, "2 tap @buttonImportSave\n2 tap @buttonConfirmImport\n");
    h.RunFrames(3);  // the scene starts again from the store
    EXPECT_EQ(GameController::instance->currentLevel, 42);
    EXPECT_NE(data.Saved().find("KEY_COIN : 4242 : System.Int64"), std::string::npos);
}

// The two web pages of the settings open the addresses the settings give.
TEST(SettingsPlay, TheSocialAndStorePagesOpenFromTheSettings) {
    LogCapture quiet;
    Folder data;
    std::ofstream(data.path / "settings.json")
        << R"({"socialPageUrl": "https://social.example/idle", "storePageUrl": "https://store.example/app"})";
    std::vector<std::string> opened;
    WebPage::SetOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    TestHarness h(data.Options());
    Play(h, "0.5 tap @buttonSettings\n0.5 tap @buttonShowFB\n0.5 tap @buttonRateMyGame\n");
    WebPage::SetOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://social.example/idle", "https://store.example/app"}));
}

// A close time no save can hold (year 1) is no absence: nothing paid, no welcome card, one error
// line; the next save point writes a real time.
TEST(SettingsPlay, AStoredTimeOutOfRangeIsNoAbsence) {
    Folder data("KEY_LAST_TIME_CLOSE_APP : -9223372036854775807 : System.String");
    LogCapture log;
    TestHarness h(data.Options());
    h.RunFrames(2);
    EXPECT_TRUE(log.Contains("lastTimeCloseApp is out of range: -9223372036854775807"));
    EXPECT_FALSE(CanvasSettings::instance->pageWelcome->activeSelf());
    EXPECT_FALSE(GameController::instance->canvasPopUp->gameObject().activeSelf());
    const auto now = std::chrono::floor<GameData::Ticks>(h.clock().NowUtc());
    EXPECT_EQ(PlayerPrefs::GetString(PlayerPrefKey::KEY_LAST_TIME_CLOSE_APP, ""),
              std::to_string(GameData::DateTimeToBinary(now)));
}

// A hint never stands beside an announcement: it steps aside in the frame one comes up and
// comes back when it has gone, still not done.
TEST(HintsPlay, AHintStepsAsideForAnAnnouncement) {
    LogCapture quiet;
    Folder data;
    TestHarness h(data.Options());
    h.RunSeconds(1.0);
    ASSERT_EQ(CanvasHints::instance->Showing(), CanvasHints::Hint::Aim);
    GameObject* card = GameObject::Create("announcement");
    AnnouncementQueue::Request("announcement", nullptr, [card] { return card; });
    h.RunFrame();
    EXPECT_EQ(AnnouncementQueue::Showing(), "announcement");
    EXPECT_FALSE(h.FindObject("hintAim", true)->activeSelf()) << "in the same frame";
    h.RunSeconds(1.0);
    EXPECT_FALSE(h.FindObject("hintAim", true)->activeSelf());
    card->SetActive(false);
    h.RunSeconds(0.2);
    EXPECT_TRUE(h.FindObject("hintAim")->activeSelf());
    EXPECT_FALSE(CanvasHints::Done(CanvasHints::Hint::Aim));
}

TEST(SettingsPlay, AClickOnThePauseScreenGoesOnPlaying) {
    LogCapture quiet;
    Folder data;
    TestHarness h(data.Options());
    Play(h, "0.5 key P\n");
    ASSERT_TRUE(CanvasSettings::instance->paused());
    Play(h, "1 tap @buttonResume\n");
    EXPECT_FALSE(CanvasSettings::instance->paused());
    EXPECT_FALSE(CanvasSettings::instance->anyOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
