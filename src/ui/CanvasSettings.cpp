#include "ui/CanvasSettings.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/ExtraPrefKey.h"
#include "core/LanguageChoice.h"
#include "core/GameData.h"
#include "core/PlayerPrefKey.h"
#include "core/Saturating.h"
#include "core/SaveExchange.h"
#include "core/Utilities.h"
#include "flow/Achievements.h"
#include "flow/AutoBuyer.h"
#include "flow/GameController.h"
#include "flow/OfflinePay.h"
#include "flow/Statistics.h"
#include "items/ButtonItem.h"
#include "items/CanvasItem.h"
#include "platform/frame/CharConv.h"
#include "platform/store/AppPaths.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/services/Clipboard.h"
#include "platform/services/SystemLocale.h"
#include "platform/frame/Clock.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/input/Input.h"
#include "platform/frame/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "presentation/AnnouncementQueue.h"
#include "platform/store/SaveBackups.h"
#include "platform/store/SaveText.h"
#include "platform/store/TextFile.h"
#include "platform/object/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/frame/Time.h"
#include "platform/ui/Toggle.h"
#include "platform/render/Resources.h"
#include "platform/object/Transform.h"
#include "platform/ui/UIRect.h"
#include "platform/render/WindowModule.h"
#include "presentation/SoundController.h"
#include "ui/CanvasHints.h"
#include "upgrades/ButtonBooster.h"
#include "upgrades/CanvasUpgrade.h"
#include "upgrades/TimeWarpButton.h"

namespace {
using Id = Texts::Id;
constexpr float kPanelWidth = 1160.0f;  // the panel and a margin, in canvas units

std::string Tx(Id id) { return std::string(Texts::Get(id)); }

// Picks the format by size: 90061 seconds give "1d 1h 01m" and 3725 seconds give "1:02:05". From
// one day on the seconds are dropped.
std::string Duration(double seconds) {
    // Negative lengths count as zero and fractions are cut off. With 0.0 as the first argument a
    // NaN also ends as zero, since the comparison with it is false.
    const long s = static_cast<long>(std::max(0.0, seconds));
    char buf[48];
    if (s >= 86400)
        std::snprintf(buf, sizeof buf, "%ldd %ldh %02ldm", s / 86400, s / 3600 % 24, s / 60 % 60);
    else
        std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

// A list ("What's new: a, b, c") broken into lines of at most `ems` font sizes, after its colon
// or commas; a wide glyph counts as one em, any other character as about half of one.
std::string WrapList(const std::string& list, float ems) {
    std::string out, line;
    float lineEms = 0.0f, pieceEms = 0.0f;
    std::string piece;
    const auto flush = [&] {
        if (!line.empty() && lineEms + pieceEms > ems) {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            out += line + "\n";
            line.clear();
            lineEms = 0.0f;
        }
        line += piece;
        lineEms += pieceEms;
        piece.clear();
        pieceEms = 0.0f;
    };
    for (size_t i = 0; i < list.size();) {
        const auto c = static_cast<unsigned char>(list[i]);
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const std::string ch = list.substr(i, n);
        i += n;
        if (piece.empty() && line.empty() && ch == " ") continue;
        piece += ch;
        pieceEms += n >= 3 ? 1.0f : 0.55f;
        const bool wideBreak = ch == "，" || ch == "：";
        const bool narrowBreak = ch == " " && piece.size() >= 2 && (piece[piece.size() - 2] == ',' || piece[piece.size() - 2] == ':');
        if (wideBreak || narrowBreak) flush();
    }
    flush();
    return out + line;
}

std::string Money(int64_t v) { return Utilities::getStringFromNumber(static_cast<double>(v), false); }

// The file an export writes and an import reads when the clipboard has no save.
std::filesystem::path ExchangeFile() { return AppPaths::DataDir() / "save-export.txt"; }

}  // namespace

// --- Settings --------------------------------------------------------------------------------

void CanvasSettings::LoadSettings() {
    // Only what the player chose is in the store; the rest is what the game does without it.
    auto readInt = [](std::string_view key, int fallback) {
        return PlayerPrefs::HasKey(key) ? std::clamp(PlayerPrefs::GetInt(key, fallback), 0, 100) : fallback;
    };
    soundVolume = readInt(ExtraPrefKey::KEY_SETTING_VOLUME_SOUND, 100);
    musicVolume = readInt(ExtraPrefKey::KEY_SETTING_VOLUME_MUSIC, 100);
    fullscreen = PlayerPrefs::HasKey(ExtraPrefKey::KEY_SETTING_FULLSCREEN) &&
                 PlayerPrefs::GetBool(ExtraPrefKey::KEY_SETTING_FULLSCREEN, false);
    std::optional<std::string> stored;
    if (PlayerPrefs::HasKey(ExtraPrefKey::KEY_SETTING_LANGUAGE))
        stored = PlayerPrefs::GetString(ExtraPrefKey::KEY_SETTING_LANGUAGE, "zh");
    const LanguageChoice::Result choice =
        LanguageChoice::Choose(LanguageChoice::CommandLine(), stored, SystemLocale::PreferredLanguages());
    language = choice.language;
    Texts::SetLanguage(language);
    if (choice.store) {
        // A first start: the system's language is kept at once, as if the player had chosen it.
        PlayerPrefs::SetString(ExtraPrefKey::KEY_SETTING_LANGUAGE, Texts::Code(language));
        PlayerPrefs::Flush();
    }
    frameRate = PlayerPrefs::HasKey(ExtraPrefKey::KEY_SETTING_FRAME_RATE) &&
                        PlayerPrefs::GetInt(ExtraPrefKey::KEY_SETTING_FRAME_RATE, 60) == 30
                    ? 30
                    : 60;
    Time::SetDrawnFrameRate(frameRate);
    uiScale = 100;
    if (PlayerPrefs::HasKey(ExtraPrefKey::KEY_SETTING_UI_SCALE)) {
        const int stored = PlayerPrefs::GetInt(ExtraPrefKey::KEY_SETTING_UI_SCALE, 100);
        if (std::find(kUiScales.begin(), kUiScales.end(), stored) != kUiScales.end()) uiScale = stored;
    }
    Canvas::SetUserScale(uiScale / 100.0f);
    ApplyVolumes();
    if (fullscreen) ApplyFullscreen();
}

void CanvasSettings::ApplyVolumes() const {
    AudioSystem::Get().SetPlayerVolumes(soundVolume / 100.0f, musicVolume / 100.0f);
}

void CanvasSettings::ApplyFullscreen() const {
    // Without a window the call does nothing, but the field and the store still hold the choice.
    if (WindowModule* w = WindowModule::Find())
        if (Window* window = w->window()) window->SetFullscreen(fullscreen);
}

void CanvasSettings::StepSoundVolume(int delta) {
    // Steps stop at the ends: 95 plus 10 gives 100, and 5 minus 10 gives 0.
    soundVolume = std::clamp(soundVolume + delta, 0, 100);
    PlayerPrefs::SetInt(ExtraPrefKey::KEY_SETTING_VOLUME_SOUND, soundVolume);
    // Applied before the button sound below, so that sound is heard at the new volume and serves
    // as a sample.
    ApplyVolumes();
    if (SoundController::instance) SoundController::instance->PlaySoundButtonDefault();
    Refresh();
}

void CanvasSettings::StepMusicVolume(int delta) {
    musicVolume = std::clamp(musicVolume + delta, 0, 100);
    PlayerPrefs::SetInt(ExtraPrefKey::KEY_SETTING_VOLUME_MUSIC, musicVolume);
    ApplyVolumes();
    Refresh();
}

void CanvasSettings::ToggleSound() {
    // The switch has no field here: the controller changes it and Refresh reads the result back
    // from SoundController.
    if (GameController::instance) GameController::instance->OnToggleSound();
    Refresh();
}

void CanvasSettings::ToggleAutoUse() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    // The on-screen switch when the scene has one, so it shows the change too.
    if (Toggle* t = gc->toggleAutoUseItem.Get())
        t->SetIsOn(!t->isOn());
    else
        gc->OnToggleAutoUseItem(nullptr);
    Refresh();
}

void CanvasSettings::ToggleFullscreen() {
    fullscreen = !fullscreen;
    PlayerPrefs::SetBool(ExtraPrefKey::KEY_SETTING_FULLSCREEN, fullscreen);
    ApplyFullscreen();
    Refresh();
}

void CanvasSettings::ToggleFrameRate() {
    frameRate = frameRate == 60 ? 30 : 60;
    PlayerPrefs::SetInt(ExtraPrefKey::KEY_SETTING_FRAME_RATE, frameRate);
    Time::SetDrawnFrameRate(frameRate);
    Refresh();
}

void CanvasSettings::CycleUiScale() {
    const auto at = std::find(kUiScales.begin(), kUiScales.end(), uiScale);
    uiScale = at == kUiScales.end() || at + 1 == kUiScales.end() ? kUiScales.front() : *(at + 1);
    PlayerPrefs::SetInt(ExtraPrefKey::KEY_SETTING_UI_SCALE, uiScale);
    Canvas::SetUserScale(uiScale / 100.0f);
    Refresh();
}

void CanvasSettings::ToggleAutoBuy() {
    if (AutoBuyer* buyer = AutoBuyer::instance; buyer && AutoBuyer::Unlocked()) buyer->SetOn(!buyer->on());
    Refresh();
}

void CanvasSettings::ToggleHints() {
    CanvasHints::SetEnabled(!CanvasHints::Enabled());
    Refresh();
}

void CanvasSettings::ToggleLanguage() {
    language = language == Texts::Language::Chinese ? Texts::Language::English : Texts::Language::Chinese;
    // Has to precede Refresh, which is what rewrites the labels in the new language.
    Texts::SetLanguage(language);
    PlayerPrefs::SetString(ExtraPrefKey::KEY_SETTING_LANGUAGE, Texts::Code(language));
    Refresh();
}

// --- Screens ---------------------------------------------------------------------------------

bool CanvasSettings::anyOpen() const { return overlay && overlay->activeSelf(); }

void CanvasSettings::ShowPage(GameObject* page) {
    for (GameObject* p :
         {pageMain, pageStats, pageAchievements, pageBackups, pageConfirm, pageConfirmImport, pageHelp, pagePause})
        if (p) p->SetActive(p == page);
    if (overlay) overlay->SetActive(page != nullptr);
    if (panel) panel->gameObject().SetActive(page != nullptr && page != pagePause);
    Refresh();
    // Laid out now, so a press in the very next frame finds the buttons where they are drawn.
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->EnsureLayout(true);
}

void CanvasSettings::Open() { ShowPage(pageMain); }
void CanvasSettings::ShowStatistics() { ShowPage(pageStats); }
void CanvasSettings::ShowAchievements() { ShowPage(pageAchievements); }
void CanvasSettings::ShowBackups() {
    if (backupMessage) backupMessage->SetText(Tx(Id::BackupsHint));
    ShowPage(pageBackups);
}
void CanvasSettings::AskReset() { ShowPage(pageConfirm); }
void CanvasSettings::ShowHelp() { ShowPage(pageHelp); }

void CanvasSettings::CloseAll() {
    // Ends the pause first, which restores the time scale; hiding the page alone would leave the
    // game frozen. The ShowPage below then closes whatever other page is still open.
    if (paused_) TogglePause();
    ShowPage(nullptr);
}

void CanvasSettings::ConfirmReset() {
    // The save as it is stays one click away, among the timed backups.
    if (!SaveExchange::WriteTimedBackup()) return;
    // The choices and the all-time statistics stay; everything of the run goes. The last key
    // of the store is written again with its start value, so the store never reads the new
    // file as one cut short.
    std::vector<PlayerPrefs::ParsedEntry> entries;
    PlayerPrefs::Parse(PlayerPrefs::ToText(), entries);
    for (const auto& e : entries) {
        const bool keep = e.key.rfind("KEY_SETTING_", 0) == 0 || e.key.rfind("KEY_STAT_ALL_", 0) == 0 ||
                          e.key.rfind("KEY_ACH_", 0) == 0 ||
                          e.key == PlayerPrefKey::KEY_SOUND || e.key == PlayerPrefKey::KEY_AUTO_USE;
        if (!keep) PlayerPrefs::DeleteKey(e.key);
    }
    GameData game;
    game.SetUpgrade_offlineearning_value(5.0f);
    ReloadFromStore();
}

void CanvasSettings::ReloadFromStore() {
    // The controller's state in memory is the old save's: it must not save it again.
    if (GameController::instance) GameController::instance->CancelInvoke();
    // The store is written out before the scene loads, so the file already holds the new state if
    // the game ends during the load.
    PlayerPrefs::Flush();
    // The scale to go back to is held only in this component, so the pause is undone before the
    // scene is replaced.
    if (paused_) TogglePause();
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

// --- Backups ---------------------------------------------------------------------------------

void CanvasSettings::ExportSave() {
    // The save as the game has it now, not as it was at the last save point.
    if (GameController::instance) GameController::instance->SaveDataInvoke();
    // One line of text serves both the file and the clipboard.
    const std::string line = SaveExchange::Export();
    std::string error;
    const bool written = PlayerPrefs::WriteFileDurably(ExchangeFile(), line + "\n", error);
    // Set whether or not the file was written, so a failed write still leaves the export in the
    // clipboard while the message shows the error.
    Clipboard::SetText(line);
    if (backupMessage) backupMessage->SetText(written ? Tx(Id::Exported) + "\n" + ExchangeFile().string() : error);
}

void CanvasSettings::ImportSave() {
    std::optional<std::string> line = Clipboard::GetText();
    if (!line || line->find(SaveText::Magic) == std::string::npos) {
        TextFile::Result file = TextFile::Read(ExchangeFile(), SaveExchange::MaxLineBytes);
        line = file.ok() ? std::optional<std::string>(std::move(file.text)) : std::nullopt;
    }
    if (!line) {
        if (backupMessage) backupMessage->SetText(Tx(Id::ImportEmpty) + "\n" + ExchangeFile().string());
        return;
    }
    // A save the game would refuse is refused at once; one it would take replaces the player's
    // save only once the player says so.
    const SaveExchange::Result check = SaveExchange::CheckImport(*line);
    if (!check.ok) {
        if (backupMessage) backupMessage->SetText(check.message);
        return;
    }
    pendingImport_ = std::move(*line);
    ShowPage(pageConfirmImport);
}

void CanvasSettings::ConfirmImport() {
    if (pendingImport_.empty()) return;
    const SaveExchange::Result result = SaveExchange::Import(pendingImport_);
    pendingImport_.clear();
    ShowBackups();
    if (backupMessage) backupMessage->SetText(result.message);
    if (result.ok) ReloadFromStore();
}

void CanvasSettings::CancelImport() {
    pendingImport_.clear();
    ShowBackups();
}

void CanvasSettings::RestoreBackup(int slot) {
    const SaveExchange::Result result = SaveExchange::RestoreBackup(slot);
    if (backupMessage) backupMessage->SetText(result.message);
    if (result.ok) ReloadFromStore();
}

// --- Pause and the welcome back --------------------------------------------------------------

void CanvasSettings::TogglePause() {
    paused_ = !paused_;
    if (paused_) {
        // Remembered rather than assumed to be 1, so a game running at scale 2 returns to 2 after
        // the pause.
        scaleBeforePause_ = Time::timeScale();
        Time::SetTimeScale(0.0f);
        ShowPage(pagePause);
    } else {
        Time::SetTimeScale(scaleBeforePause_);
        // Closes the pause page only if it is the one showing; a page that has taken its place
        // stays open.
        if (pagePause && pagePause->activeSelf()) ShowPage(nullptr);
    }
}

// The card takes its turn among the announcements: after an absence it follows the offline
// popup, once that is collected.
void CanvasSettings::ShowWelcome(double awaySeconds) {
    if (!pageWelcome || !welcomeText) return;
    AnnouncementQueue::Request("welcome back", &gameObject(), [this, awaySeconds]() -> GameObject* {
        welcomeAway_ = awaySeconds;
        welcomeShownAt_ = Time::time();
        RefreshWelcome();
        pageWelcome->SetActive(true);
        CancelInvoke(&CanvasSettings::HideWelcome);  // an earlier card's timer, if it gave way early
        Invoke(&CanvasSettings::HideWelcome, 12.0);
        return pageWelcome;
    });
}

void CanvasSettings::RefreshWelcome() {
    const double awaySeconds = welcomeAway_;
    // The title band says "welcome back"; the text lists what is new and what happened.
    std::string text = whatsNew_ ? WrapList(Tx(Id::WhatsNew), kWelcomeTextWidth / welcomeText->fontSize()) : "";
    welcomeText->SetText(text);
    if (awaySeconds <= kWelcomeAfter) return;  // only what is new
    if (!text.empty()) text += "\n";
    text += Tx(Id::AwayFor) + " " + Duration(awaySeconds);
    if (const GameController* gc = GameController::instance) {
        welcomeCoins_ = gc->coin;
        text += "\n" + Tx(Id::CoinsNow) + ": " + Money(gc->coin);
        // As the offline earnings count them: the rate, truncated, times the whole minutes.
        const int64_t pay =
            Saturating::Mul(Saturating::ToInt64(gc->offlineEarning), Saturating::ToInt64(awaySeconds / 60.0));
        text += "\n" + Tx(Id::OfflinePay) + ": +" + Money(pay);
    }
    int waiting = 0;
    if (const CanvasItem* bar = CanvasItem::instance)
        for (const ButtonItem* b : bar->listBtnItem)
            if (b && b->isUnlocked && b->isItemWaiting) ++waiting;
    if (waiting > 0) text += "\n" + Tx(Id::ItemsWaiting) + ": " + std::to_string(waiting);
    int boosters = 0;
    for (double left : {GameData::GetDouble(PlayerPrefKey::KEY_BOOSTER_SPEED_TIME_REMAING, -1.0),
                        GameData::GetDouble(PlayerPrefKey::KEY_BOOSTER_COOLDOWN_TIME_REMAING, -1.0),
                        GameData::GetDouble(PlayerPrefKey::KEY_BOOSTER_REVENUE_TIME_REMAING, -1.0)})
        if (left > 0.0) ++boosters;
    if (boosters > 0) text += "\n" + Tx(Id::BoostersRunning) + ": " + std::to_string(boosters);
    welcomeText->SetText(text);
}

void CanvasSettings::HideWelcome() {
    whatsNew_ = false;  // said once
    if (pageWelcome) pageWelcome->SetActive(false);
}

// Leaving stores the UTC time and returning measures from it: 180 seconds away show nothing, 181
// show the welcome. A pausedAt_ of 0 means no leaving was seen, which keeps a lone return from
// being measured from the epoch.
void CanvasSettings::OnApplicationPause(bool appPaused) {
    const double now = std::chrono::duration<double>(Clock::Current().NowUtc().time_since_epoch()).count();
    if (appPaused) {
        pausedAt_ = now;
    } else if (pausedAt_ > 0.0 && now - pausedAt_ > kWelcomeAfter) {
        ShowWelcome(now - pausedAt_);
    }
}

// --- Refresh ---------------------------------------------------------------------------------

void CanvasSettings::Refresh() {
    for (auto& [text, id] : labels)
        if (text) text->SetText(Tx(id));
    auto percent = [](int v) { return std::to_string(v) + "%"; };
    if (soundFill) soundFill->SetFillAmount(soundVolume / 100.0f);
    if (musicFill) musicFill->SetFillAmount(musicVolume / 100.0f);
    if (soundValue) soundValue->SetText(percent(soundVolume));
    if (musicValue) musicValue->SetText(percent(musicVolume));
    // A switch says On or Off on a green or a grey button.
    auto show = [](Text* label, bool on) {
        if (!label) return;
        label->SetText(Tx(on ? Id::On : Id::Off));
        if (Transform* button = label->transform().parent())
            if (Image* image = button->gameObject().GetComponent<Image>())
                image->SetSprite(Resources::LoadSprite(on ? kSwitchOnSprite : kSwitchOffSprite));
    };
    show(soundSwitch, SoundController::instance && SoundController::instance->isSoundEnable);
    show(autoUseSwitch, CanvasItem::instance && CanvasItem::instance->isAutoUse);
    show(fullscreenSwitch, fullscreen);
    show(hintsSwitch, CanvasHints::Enabled());
    if (frameRateButton) frameRateButton->SetText(Tx(Id::FrameRate) + " " + std::to_string(frameRate));
    if (uiScaleButton) uiScaleButton->SetText(Tx(Id::UiScale) + " " + std::to_string(uiScale) + "%");
    if (autoBuyButton) {
        // Earned by finishing a run: not there before the first reset.
        const AutoBuyer* buyer = AutoBuyer::instance;
        const bool on = buyer && buyer->on();
        if (Transform* button = autoBuyButton->transform().parent()) {
            button->gameObject().SetActive(buyer && AutoBuyer::Unlocked());
            if (Image* image = button->gameObject().GetComponent<Image>())
                image->SetSprite(Resources::LoadSprite(on ? kSwitchOnSprite : kSwitchOffSprite));
        }
        autoBuyButton->SetText(Tx(Id::AutoBuy) + " " + Tx(on ? Id::On : Id::Off));
    }
    if (pageStats && pageStats->activeSelf()) RefreshStatistics();
    if (pageAchievements && pageAchievements->activeSelf() && Achievements::instance)
        Achievements::instance->RefreshPage();
    if (pageBackups && pageBackups->activeSelf()) RefreshBackups();
}

void CanvasSettings::RefreshStatistics() {
    const Statistics* s = Statistics::instance;
    for (size_t i = 0; i < statRun.size() && i < static_cast<size_t>(Stat::Count); ++i) {
        const Stat stat = static_cast<Stat>(i);
        auto show = [&](int64_t v) {
            if (stat == Stat::PlayTime) return Duration(static_cast<double>(v));
            return stat == Stat::BestLevel || stat == Stat::Resets ? std::to_string(v) : Money(v);
        };
        if (statRun[i]) statRun[i]->SetText(s ? show(s->Run(stat)) : "-");
        if (statAll[i]) statAll[i]->SetText(s ? show(s->AllTime(stat)) : "-");
    }
    // The chart: one bar per group of minutes, as many groups as there are bars.
    const size_t bars = chartCoins.size();
    if (!s || bars == 0) return;
    const auto& h = s->History();
    const size_t per = std::max<size_t>(1, (h.size() + bars - 1) / bars);
    std::vector<double> coins(bars, 0.0), levels(bars, 0.0);
    const size_t groups = (h.size() + per - 1) / per;
    const size_t first = bars - std::min(bars, groups);
    for (size_t g = 0; g < groups && g < bars; ++g) {
        double sum = 0.0;
        int n = 0;
        for (size_t k = g * per; k < std::min(h.size(), (g + 1) * per); ++k, ++n) {
            sum += static_cast<double>(h[k].coins);
            levels[first + g] = h[k].level;
        }
        coins[first + g] = n > 0 ? sum / n : 0.0;
    }
    const double maxCoins = std::max(1.0, *std::max_element(coins.begin(), coins.end()));
    const double maxLevel = std::max(1.0, *std::max_element(levels.begin(), levels.end()));
    if (chartCoinsTop) chartCoinsTop->SetText(Utilities::getStringFromNumber(maxCoins, false));
    if (chartLevelTop) chartLevelTop->SetText(std::to_string(static_cast<int64_t>(maxLevel)));
    if (chartSpan) chartSpan->SetText(std::to_string(h.size()) + " " + Tx(Id::BackupAge));
    for (size_t i = 0; i < bars; ++i) {
        auto set = [this](UIRect* r, double f) {
            if (!r) return;
            r->SetSizeDelta({r->sizeDelta().x, std::max(2.0f, static_cast<float>(f) * chartHeight)});
        };
        set(chartCoins[i], coins[i] / maxCoins);
        if (i < chartLevel.size()) set(chartLevel[i], levels[i] / maxLevel);
    }
}

void CanvasSettings::RefreshBackups() {
    // Taken from the file clock, because the backups' write times are subtracted from it.
    const auto now = std::filesystem::file_time_type::clock::now();
    // Slots are first marked empty, then those in the list are filled in, so a backup that is gone
    // does not leave an old label or button.
    for (auto& label : backupLabels)
        if (label) label->SetText(Tx(Id::NoBackup));
    for (GameObject* button : restoreButtons)
        if (button) button->SetActive(false);
    for (const SaveBackups::Backup& b : SaveBackups::List()) {
        // Slots count from 1 and the arrays from 0. Numbers outside the five arrays' places are
        // skipped, and so is a slot without a label, whose restore button then stays hidden.
        if (b.slot < 1 || b.slot > 5 || !backupLabels[b.slot - 1]) continue;
        const long minutes = std::chrono::duration_cast<std::chrono::minutes>(now - b.written).count();
        if (restoreButtons[b.slot - 1]) restoreButtons[b.slot - 1]->SetActive(true);
        // Whole minutes, so 359 seconds show as 5; a write time ahead of the clock shows as 0.
        backupLabels[b.slot - 1]->SetText("#" + std::to_string(b.slot) + "   " + std::to_string(std::max(0L, minutes)) +
                                          " " + Tx(Id::BackupAge));
    }
}

// --- Frame -----------------------------------------------------------------------------------

void CanvasSettings::Start() {
    LoadSettings();
    ShowPage(nullptr);
    if (pageWelcome) pageWelcome->SetActive(false);
    // The first start of a new version: the card says what is new. A store that has no version
    // yet (a first start, or a save from before the versions were kept) only keeps this one.
    const std::string seen = PlayerPrefs::HasKey(ExtraPrefKey::KEY_HINT_WHATS_NEW)
                                 ? PlayerPrefs::GetString(ExtraPrefKey::KEY_HINT_WHATS_NEW, "")
                                 : std::string();
    if (seen != IB_VERSION) {
        whatsNew_ = !seen.empty();
        PlayerPrefs::SetString(ExtraPrefKey::KEY_HINT_WHATS_NEW, IB_VERSION);
    }
    if (awayAtStart_ > kWelcomeAfter || whatsNew_) ShowWelcome(awayAtStart_);
}

void CanvasSettings::Awake() {
    // The close time the last run saved, read before any Start pays the offline earnings and
    // lets the key go; measured as the offline pay measures it (a time no save can hold is no
    // absence).
    if (!PlayerPrefs::HasKey(PlayerPrefKey::KEY_LAST_TIME_CLOSE_APP)) return;
    const OfflinePay away =
        OfflinePay::For(PlayerPrefs::GetString(PlayerPrefKey::KEY_LAST_TIME_CLOSE_APP, ""),
                        std::chrono::floor<GameData::Ticks>(Clock::Current().NowUtc()), 0.0);
    if (away.outcome == OfflinePay::Outcome::TooShort || away.outcome == OfflinePay::Outcome::Paid)
        awayAtStart_ = away.seconds;
}

void CanvasSettings::LateUpdate() {
    if (pageWelcome && pageWelcome->activeSelf()) {
        // "Coins now" follows the coins while the card shows (collected money lands after it
        // opens), and the card gives way early to an announcement waiting behind it.
        if (GameController::instance && GameController::instance->coin != welcomeCoins_) RefreshWelcome();
        if (AnnouncementQueue::Waiting() > 0 && Time::time() - welcomeShownAt_ >= kWelcomeGivesWayAfter) HideWelcome();
    }
    // Narrow windows: the panel shrinks to the canvas's width.
    const Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !panel) return;
    const float width = canvas->size().x;
    if (width == canvasWidth_) return;
    canvasWidth_ = width;
    const float scale = std::min(1.0f, width / kPanelWidth);
    panel->transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    if (pageWelcome) pageWelcome->transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
}
