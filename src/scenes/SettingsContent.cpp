#include "scenes/SettingsContent.h"

#include <functional>
#include <string>

#include "core/ExtraPrefKey.h"
#include "core/Texts.h"
#include "flow/Achievements.h"
#include "flow/AutoBuyer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/frame/Color.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/render/TextAnchor.h"
#include "platform/object/Transform.h"
#include "platform/ui/UIRect.h"
#include "scenes/ContentParts.h"
#include "ui/AdsControl.h"
#include "ui/CanvasSettings.h"
#include "ui/HotKeys.h"
#include "ui/TopBarLayout.h"

using namespace ContentParts;
using Id = Texts::Id;

namespace {

constexpr int kSortingOrder = 60;  // over the strips (10), the arrows (20) and the banner (50)
constexpr glm::vec2 kPanelSize{1100.0f, 760.0f};
constexpr float kRowTop = -206.0f;
constexpr float kRowStep = 62.0f;
constexpr float kFont = 34.0f;
const Color kNavy(0.12f, 0.15f, 0.28f);
const Color kWhite = Color::White();

// Builds the pieces of the screens; every text made from an Id follows the language.
struct Builder {
    // Borrowed from the root object. The Builder itself is a local of BuildSettingsContent, so a
    // click callback must not capture it: it is gone before the first press.
    CanvasSettings* settings;

    // Writes no string itself: it only records the text with its Id in settings->labels. `at` is
    // the centre of the box, measured from the parent's top centre, so y is negative going down.
    Text* Label(GameObject* parent, const char* name, Id id, glm::vec2 at, glm::vec2 size, float font,
                TextAnchor anchor = TextAnchor::MiddleLeft, Color color = kNavy) {
        Text* t = AddText(parent, name, font, anchor, color);
        PlaceAt(&t->gameObject(), {0.5f, 1.0f}, at, size);
        settings->labels.emplace_back(t, id);
        return t;
    }
    // Same placement as Label but without an entry in settings->labels, for numbers and messages
    // that have no fixed Id. The caller has to keep the returned pointer or set the text at once.
    Text* Plain(GameObject* parent, const char* name, glm::vec2 at, glm::vec2 size, float font,
                TextAnchor anchor = TextAnchor::MiddleCenter, Color color = kNavy) {
        Text* t = AddText(parent, name, font, anchor, color);
        PlaceAt(&t->gameObject(), {0.5f, 1.0f}, at, size);
        return t;
    }
    // A button of the UI art with a text on it (an Id, or a text set later when `id` is Count).
    Text* ButtonWith(GameObject* parent, const char* name, const char* sprite, glm::vec2 at, glm::vec2 size, Id id,
                     std::function<void()> onClick, float font = kFont) {
        Image* image = AddImage(parent, name, sprite);
        // The image is what receives the press for the Button added below; its caption is a
        // separate child.
        image->SetRaycastTarget(true);
        PlaceAt(&image->gameObject(), {0.5f, 1.0f}, at, size);
        auto* button = image->gameObject().AddComponent<Button>();
        button->SetTargetGraphic(image);
        button->AddClickListener(std::move(onClick));
        Text* t = AddText(&image->gameObject(), "Label", font, TextAnchor::MiddleCenter, kWhite);
        // The caption's box is as large as the button and sits 4 units above its centre.
        PlaceAt(&t->gameObject(), {0.5f, 0.5f}, {0.0f, 4.0f}, size);
        // Id::Count stands for "no Id": such a caption is left out of the language list, so a "+"
        // or a switch's state is not tied to a translated text.
        if (id != Id::Count) settings->labels.emplace_back(t, id);
        // Returns the caption, not the button; whoever needs the button's object takes the
        // caption's parent, as BuildBackupsPage does.
        return t;
    }
    void Close(GameObject* page, std::function<void()> onClick) {
        Image* image = AddImage(page, "buttonClose", "Textures/UI/Buttons/close");
        image->SetRaycastTarget(true);
        // Works out to x = 1100 / 2 - 70 = 480, so the 88-unit cross ends at 524, 26 inside the
        // panel's right edge, and follows a change of the panel's width.
        PlaceAt(&image->gameObject(), {0.5f, 1.0f}, {kPanelSize.x / 2.0f - 70.0f, -62.0f}, {88.0f, 88.0f});
        auto* button = image->gameObject().AddComponent<Button>();
        button->SetTargetGraphic(image);
        button->AddClickListener(std::move(onClick));
    }
    GameObject* Page(GameObject* panel, const char* name, Id title) {
        GameObject* page = GameObject::Create(name, &*panel);
        auto* rect = page->AddComponent<UIRect>();
        // Anchored to all four corners with no extra size, the page always has the panel's own
        // size, so offsets from the page's top centre are also offsets from the panel's.
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        Label(page, "txtTitle", title, {0.0f, -66.0f}, {700.0f, 90.0f}, 52.0f, TextAnchor::MiddleCenter, kWhite);
        return page;
    }
};

// Asked for at the moment of the press instead of being captured while building. It may be null,
// so each callback tests it before the call.
CanvasSettings* S() { return CanvasSettings::instance; }

// One row for either volume; `sound` picks the object names, the methods called and the fields
// filled. Call it once with true and once with false, since a second call with the same value
// would overwrite the first row's pointers.
void VolumeRow(Builder& b, GameObject* page, float y, Id label, bool sound) {
    b.Label(page, sound ? "txtSoundVolume" : "txtMusicVolume", label, {-280.0f, y}, {400.0f, 60.0f}, kFont);
    b.ButtonWith(page, sound ? "buttonSoundDown" : "buttonMusicDown", "Textures/UI/Buttons/blue", {0.0f, y},
                 {76.0f, 60.0f}, Id::Count,
                 [sound] {
                     // `sound` is captured by value, as the row's parameters no longer exist when
                     // the button is pressed.
                     if (!S()) return;
                     sound ? S()->StepSoundVolume(-CanvasSettings::kVolumeStep)
                           : S()->StepMusicVolume(-CanvasSettings::kVolumeStep);
                 })
        ->SetText("-");
    Image* trough = AddImage(page, "Trough", "Textures/UI/Settings/slider_bg");
    PlaceAt(&trough->gameObject(), {0.5f, 1.0f}, {190.0f, y}, {270.0f, 36.0f});
    Image* fill = AddImage(&trough->gameObject(), "Fill", "Textures/UI/Settings/slider_fill");
    // 12 units smaller than the trough both ways, which leaves a rim of 6 around the bar.
    PlaceAt(&fill->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {258.0f, 24.0f});
    // The bar shows a level by how much of the image is filled from the left, so its rectangle
    // keeps its size at every volume.
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillOrigin(Image::FillOrigin::Left);
    b.ButtonWith(page, sound ? "buttonSoundUp" : "buttonMusicUp", "Textures/UI/Buttons/blue", {380.0f, y},
                 {76.0f, 60.0f}, Id::Count,
                 [sound] {
                     if (!S()) return;
                     sound ? S()->StepSoundVolume(CanvasSettings::kVolumeStep)
                           : S()->StepMusicVolume(CanvasSettings::kVolumeStep);
                 })
        ->SetText("+");
    // The row's last piece spans x 420 to 530: the "+" button ends at 418 and the panel at 550, so
    // there is no room for a wider value.
    Text* value = b.Plain(page, "txtValue", {475.0f, y}, {110.0f, 60.0f}, 30.0f);
    (sound ? b.settings->soundFill : b.settings->musicFill) = fill;
    (sound ? b.settings->soundValue : b.settings->musicValue) = value;
}

Text* SwitchRow(Builder& b, GameObject* page, const char* name, float y, Id label, std::function<void()> onClick) {
    b.Label(page, "txtName", label, {-280.0f, y}, {400.0f, 56.0f}, kFont);
    return b.ButtonWith(page, name, CanvasSettings::kSwitchOnSprite, {190.0f, y}, {220.0f, 56.0f}, Id::Count,
                        std::move(onClick), 30.0f);
}

void BuildMainPage(Builder& b, GameObject* panel) {
    GameObject* page = b.Page(panel, "pageSettings", Id::Settings);
    b.settings->pageMain = page;
    b.Close(page, [] {
        if (S()) S()->CloseAll();
    });
    VolumeRow(b, page, kRowTop, Id::SoundVolume, true);
    VolumeRow(b, page, kRowTop - kRowStep, Id::MusicVolume, false);
    b.settings->soundSwitch = SwitchRow(b, page, "buttonSoundSwitch", kRowTop - 2 * kRowStep, Id::Sound, [] {
        if (S()) S()->ToggleSound();
    });
    b.settings->autoUseSwitch = SwitchRow(b, page, "buttonAutoUseSwitch", kRowTop - 3 * kRowStep, Id::AutoUse, [] {
        if (S()) S()->ToggleAutoUse();
    });
    b.settings->fullscreenSwitch =
        SwitchRow(b, page, "buttonFullscreenSwitch", kRowTop - 4 * kRowStep, Id::Fullscreen, [] {
            if (S()) S()->ToggleFullscreen();
        });
    b.settings->hintsSwitch = SwitchRow(b, page, "buttonHintsSwitch", kRowTop - 5 * kRowStep, Id::Hints, [] {
        if (S()) S()->ToggleHints();
    });
    // A column right of the switches: the two web pages (the settings hold their addresses), the
    // interface's size, auto-buy (from the first reset on) and the frame rate.
    constexpr glm::vec2 kSide{200.0f, 54.0f};
    constexpr float kSideX = 412.0f, kSideFont = 24.0f;
    b.ButtonWith(
        page, "buttonShowFB", "Textures/UI/Buttons/blue", {kSideX, kRowTop - 2 * kRowStep}, kSide, Id::SocialPage,
        [] {
            if (AdsControl::instance) AdsControl::instance->ShowFB();
        },
        kSideFont);
    b.ButtonWith(
        page, "buttonRateMyGame", "Textures/UI/Buttons/blue", {kSideX, kRowTop - 3 * kRowStep}, kSide, Id::StorePage,
        [] {
            if (AdsControl::instance) AdsControl::instance->RateMyGame();
        },
        kSideFont);
    b.settings->uiScaleButton = b.ButtonWith(
        page, "buttonUiScale", "Textures/UI/Buttons/blue", {kSideX, kRowTop - 4 * kRowStep}, kSide, Id::Count,
        [] {
            if (S()) S()->CycleUiScale();
        },
        kSideFont);
    b.settings->autoBuyButton = b.ButtonWith(
        page, "buttonAutoBuy", "Textures/UI/Buttons/green", {kSideX, kRowTop - 5 * kRowStep}, kSide, Id::Count,
        [] {
            if (S()) S()->ToggleAutoBuy();
        },
        kSideFont);
    b.settings->frameRateButton = b.ButtonWith(
        page, "buttonFrameRate", "Textures/UI/Buttons/blue", {kSideX, kRowTop - 6 * kRowStep}, kSide, Id::FrameRate,
        [] {
            if (S()) S()->ToggleFrameRate();
        },
        kSideFont);
    b.Label(page, "txtLanguage", Id::Language, {-280.0f, kRowTop - 6 * kRowStep}, {400.0f, 56.0f}, kFont);
    b.ButtonWith(
        page, "buttonLanguage", "Textures/UI/Buttons/blue", {190.0f, kRowTop - 6 * kRowStep}, {220.0f, 56.0f},
        Id::LanguageName,
        [] {
            if (S()) S()->ToggleLanguage();
        },
        30.0f);
    // Four across the foot of the page.
    const float y = kRowTop - 7 * kRowStep - 24.0f;
    constexpr glm::vec2 kFoot{245.0f, 86.0f};
    b.ButtonWith(
        page, "buttonStatistics", "Textures/UI/Buttons/blue", {-393.0f, y}, kFoot, Id::Statistics,
        [] {
            if (S()) S()->ShowStatistics();
        },
        30.0f);
    b.ButtonWith(
        page, "buttonAchievements", "Textures/UI/Buttons/blue", {-131.0f, y}, kFoot, Id::Achievements,
        [] {
            if (S()) S()->ShowAchievements();
        },
        30.0f);
    b.ButtonWith(
        page, "buttonBackups", "Textures/UI/Buttons/green", {131.0f, y}, kFoot, Id::Backups,
        [] {
            if (S()) S()->ShowBackups();
        },
        30.0f);
    b.ButtonWith(
        page, "buttonResetProgress", "Textures/UI/Buttons/orange", {393.0f, y}, kFoot, Id::ResetProgress,
        [] {
            if (S()) S()->AskReset();
        },
        30.0f);
}

void BuildStatsPage(Builder& b, GameObject* panel) {
    GameObject* page = b.Page(panel, "pageStatistics", Id::Statistics);
    b.settings->pageStats = page;
    b.Close(page, [] {
        if (S()) S()->Open();
    });
    constexpr float kTop = -178.0f, kStep = 27.0f, kSmall = 23.0f;
    b.Label(page, "txtThisRun", Id::ThisRun, {-105.0f, kTop}, {170.0f, 30.0f}, kSmall, TextAnchor::MiddleRight);
    b.Label(page, "txtAllTime", Id::AllTime, {75.0f, kTop}, {170.0f, 30.0f}, kSmall, TextAnchor::MiddleRight);
    static constexpr Id kNames[] = {Id::PlayTime,       Id::LevelsCleared,  Id::BossesBeaten,     Id::BlocksBroken,
                                    Id::ShellsFired,    Id::ItemsFired,     Id::CoinsEarned,      Id::CoinsFromShells,
                                    Id::CoinsFromItems, Id::CoinsFromBonus, Id::CoinsFromOffline, Id::CoinsFromTimeWarp,
                                    Id::DiamondsEarned, Id::DiamondsSpent,  Id::BestLevel,        Id::Resets,
                                    Id::BoostersBought};
    static_assert(std::size(kNames) == static_cast<size_t>(Stat::Count));
    for (size_t i = 0; i < std::size(kNames); ++i) {
        const float y = kTop - kStep * static_cast<float>(i + 1);
        b.Label(page, "txtStatName", kNames[i], {-330.0f, y}, {330.0f, 28.0f}, kSmall);
        b.settings->statRun.push_back(
            b.Plain(page, "txtStatRun", {-105.0f, y}, {170.0f, 28.0f}, kSmall, TextAnchor::MiddleRight));
        b.settings->statAll.push_back(
            b.Plain(page, "txtStatAll", {75.0f, y}, {170.0f, 28.0f}, kSmall, TextAnchor::MiddleRight));
    }
    // The chart: coins per minute (blue) and the level (red), the last hours, oldest at the left.
    b.Label(page, "txtChart", Id::Chart, {335.0f, kTop}, {330.0f, 30.0f}, 19.0f, TextAnchor::MiddleCenter);
    Image* frame = AddImage(page, "Chart");
    frame->SetColor(Color(0.99f, 0.99f, 1.0f, 1.0f));
    PlaceAt(&frame->gameObject(), {0.5f, 1.0f}, {335.0f, -410.0f}, {320.0f, 400.0f});
    constexpr int kBars = 36;
    b.settings->chartHeight = 360.0f;
    // Axes: a line under the bars and one at each side (the coin scale left, the level scale
    // right), with the top of each scale and the time from the oldest bar to now.
    auto line = [&](glm::vec2 at, glm::vec2 size, Color color) {
        Image* l = AddImage(&frame->gameObject(), "ChartAxis", nullptr);
        l->SetColor(color);
        PlaceAt(&l->gameObject(), {0.5f, 0.0f}, at, size);
    };
    const Color coinInk(0.12f, 0.36f, 0.66f), levelInk(0.72f, 0.16f, 0.10f);
    line({0.0f, 19.0f}, {304.0f, 2.0f}, kNavy);
    line({-151.0f, 200.0f}, {2.0f, 362.0f}, coinInk);
    line({151.0f, 200.0f}, {2.0f, 362.0f}, levelInk);
    auto axisLabel = [&](const char* name, glm::vec2 at, TextAnchor anchor, Color color) {
        Text* t = AddText(&frame->gameObject(), name, 20.0f, anchor, color);
        PlaceAt(&t->gameObject(), {0.5f, 0.0f}, at, {150.0f, 24.0f});
        return t;
    };
    b.settings->chartCoinsTop = axisLabel("txtChartCoinsTop", {-70.0f, 392.0f}, TextAnchor::MiddleLeft, coinInk);
    b.settings->chartLevelTop = axisLabel("txtChartLevelTop", {70.0f, 392.0f}, TextAnchor::MiddleRight, levelInk);
    b.settings->chartSpan = axisLabel("txtChartSpan", {-70.0f, -12.0f}, TextAnchor::UpperLeft, kNavy);
    b.settings->labels.emplace_back(axisLabel("txtChartNow", {70.0f, -12.0f}, TextAnchor::UpperRight, kNavy),
                                    Id::ChartNow);
    for (int i = 0; i < kBars; ++i) {
        const float x = -145.0f + i * (290.0f / kBars);
        for (bool level : {false, true}) {
            Image* bar = AddImage(&frame->gameObject(), level ? "LevelBar" : "CoinBar", nullptr);
            bar->SetColor(level ? Color(0.91f, 0.25f, 0.18f, 0.9f) : Color(0.18f, 0.53f, 0.87f, 0.85f));
            UIRect* r = bar->rect();
            r->SetAnchor({0.5f, 0.0f});
            r->SetPivot({0.5f, 0.0f});
            r->SetSizeDelta({level ? 2.0f : 6.0f, 2.0f});
            r->SetAnchoredPosition({x + (level ? 4.5f : 0.0f), 20.0f});
            (level ? b.settings->chartLevel : b.settings->chartCoins).push_back(r);
        }
    }
}

// Every tier of every line in two columns, its goal and its progress; earned ones in green.
void BuildAchievementsPage(Builder& b, GameObject* panel, Achievements* achievements) {
    GameObject* page = b.Page(panel, "pageAchievements", Id::Achievements);
    b.settings->pageAchievements = page;
    b.Close(page, [] {
        if (S()) S()->Open();
    });
    const int count = Achievements::Count();
    const int perColumn = (count + 1) / 2;
    constexpr float kTop = -189.0f, kStep = 29.0f, kFontRow = 22.0f;
    for (int i = 0; i < count; ++i) {
        const float x = i < perColumn ? -262.0f : 262.0f;
        const float y = kTop - kStep * static_cast<float>(i % perColumn);
        achievements->rowName.push_back(
            b.Plain(page, "txtAchievement", {x - 70.0f, y}, {330.0f, 28.0f}, kFontRow, TextAnchor::MiddleLeft));
        achievements->rowProgress.push_back(
            b.Plain(page, "txtAchievementProgress", {x + 150.0f, y}, {150.0f, 28.0f}, kFontRow, TextAnchor::MiddleRight));
    }
    achievements->summary = b.Plain(page, "txtAchievementsEarned", {0.0f, kTop - kStep * perColumn - 14.0f},
                                    {800.0f, 34.0f}, 24.0f, TextAnchor::MiddleCenter);
}

void BuildBackupsPage(Builder& b, GameObject* panel) {
    GameObject* page = b.Page(panel, "pageBackups", Id::Backups);
    b.settings->pageBackups = page;
    b.Close(page, [] {
        if (S()) S()->Open();
    });
    // Slots count from 1, for the button names and RestoreBackup, while the arrays count from 0.
    // The five rows run from y -214 to -470, above the message at -545.
    for (int slot = 1; slot <= 5; ++slot) {
        const float y = -214.0f - 64.0f * static_cast<float>(slot - 1);
        b.settings->backupLabels[slot - 1] =
            b.Plain(page, "txtBackup", {-200.0f, y}, {500.0f, 56.0f}, 30.0f, TextAnchor::MiddleLeft);
        const std::string name = "buttonRestore" + std::to_string(slot);
        Text* restore = b.ButtonWith(
            page, name.c_str(), "Textures/UI/Buttons/blue", {300.0f, y}, {220.0f, 58.0f}, Id::Restore,
            [slot] {
                // Each callback holds its own copy of `slot`; a reference would outlive the loop
                // variable.
                if (S()) S()->RestoreBackup(slot);
            },
            28.0f);
        // ButtonWith returned the caption, so its parent is the button; keeping that object gives
        // access to the whole button and not just its text.
        b.settings->restoreButtons[slot - 1] = &restore->transform().parent()->gameObject();
    }
    b.settings->backupMessage = b.Plain(page, "txtBackupMessage", {0.0f, -545.0f}, {960.0f, 70.0f}, 22.0f);
    b.ButtonWith(
        page, "buttonExportSave", "Textures/UI/Buttons/green", {-200.0f, -635.0f}, {320.0f, 86.0f}, Id::Export,
        [] {
            if (S()) S()->ExportSave();
        },
        32.0f);
    b.ButtonWith(
        page, "buttonImportSave", "Textures/UI/Buttons/orange", {200.0f, -635.0f}, {320.0f, 86.0f}, Id::Import,
        [] {
            if (S()) S()->ImportSave();
        },
        32.0f);
}

void BuildConfirmPage(Builder& b, GameObject* panel) {
    GameObject* page = b.Page(panel, "pageConfirmReset", Id::ResetProgress);
    b.settings->pageConfirm = page;
    b.Close(page, [] {
        if (S()) S()->Open();
    });
    b.Label(page, "txtQuestion", Id::ConfirmReset, {0.0f, -260.0f}, {960.0f, 80.0f}, 44.0f, TextAnchor::MiddleCenter);
    b.Label(page, "txtDetail", Id::ConfirmResetDetail, {0.0f, -370.0f}, {960.0f, 110.0f}, 28.0f,
            TextAnchor::MiddleCenter);
    // The one button here that calls ConfirmReset(); the cross and "No" both go back through
    // Open() and leave the progress alone.
    b.ButtonWith(page, "buttonConfirmReset", "Textures/UI/Buttons/orange", {-200.0f, -560.0f}, {320.0f, 96.0f}, Id::Yes,
                 [] {
                     if (S()) S()->ConfirmReset();
                 });
    b.ButtonWith(page, "buttonCancelReset", "Textures/UI/Buttons/grey", {200.0f, -560.0f}, {320.0f, 96.0f}, Id::No, [] {
        if (S()) S()->Open();
    });
}

void BuildConfirmImportPage(Builder& b, GameObject* panel) {
    GameObject* page = b.Page(panel, "pageConfirmImport", Id::Import);
    b.settings->pageConfirmImport = page;
    b.Close(page, [] {
        if (S()) S()->CancelImport();
    });
    b.Label(page, "txtQuestion", Id::ConfirmImport, {0.0f, -260.0f}, {960.0f, 80.0f}, 44.0f, TextAnchor::MiddleCenter);
    b.Label(page, "txtDetail", Id::ConfirmImportDetail, {0.0f, -370.0f}, {960.0f, 110.0f}, 28.0f,
            TextAnchor::MiddleCenter);
    b.ButtonWith(page, "buttonConfirmImport", "Textures/UI/Buttons/orange", {-200.0f, -560.0f}, {320.0f, 96.0f},
                 Id::Import, [] {
                     if (S()) S()->ConfirmImport();
                 });
    b.ButtonWith(page, "buttonCancelImport", "Textures/UI/Buttons/grey", {200.0f, -560.0f}, {320.0f, 96.0f}, Id::No,
                 [] {
                     if (S()) S()->CancelImport();
                 });
}

void BuildHelpPage(Builder& b, GameObject* panel) {
    GameObject* page = b.Page(panel, "pageHelp", Id::Help);
    b.settings->pageHelp = page;
    b.Close(page, [] {
        if (S()) S()->CloseAll();
    });
    // Two columns: the game's keys, and the screen's.
    Text* keys =
        b.Label(page, "txtKeys", Id::HelpKeys, {-230.0f, -370.0f}, {560.0f, 420.0f}, 28.0f, TextAnchor::MiddleLeft);
    keys->SetLineSpacing(1.2f);
    Text* more = b.Label(page, "txtKeysMore", Id::HelpKeysMore, {300.0f, -370.0f}, {400.0f, 420.0f}, 28.0f,
                         TextAnchor::MiddleLeft);
    more->SetLineSpacing(1.2f);
    b.Label(page, "txtEndOfRun", Id::HelpEndOfRun, {0.0f, -650.0f}, {1000.0f, 90.0f}, 28.0f,
            TextAnchor::MiddleCenter);
}

}  // namespace

void BuildSettingsContent(MainGameRefs& refs) {
    GameObject* root = GameObject::Create("CanvasSettings");
    root->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
    auto* settings = root->AddComponent<CanvasSettings>();
    Builder b{settings};

    // The dimming behind every screen; it takes the touches, so nothing under it is pressed.
    Image* overlay = AddImage(root, "Overlay");
    overlay->SetRaycastTarget(true);
    overlay->rect()->Stretch();
    overlay->SetColor(Color(0.03f, 0.04f, 0.12f, 0.62f));
    settings->overlay = &overlay->gameObject();

    Image* panel = AddImage(root, "Panel", "Textures/UI/Panels/panel");
    panel->SetRaycastTarget(true);
    PlaceAt(&panel->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, kPanelSize);
    settings->panel = panel->rect();
    BuildMainPage(b, &panel->gameObject());
    BuildStatsPage(b, &panel->gameObject());
    auto* achievements = root->AddComponent<Achievements>();
    root->AddComponent<AutoBuyer>();
    BuildAchievementsPage(b, &panel->gameObject(), achievements);
    BuildBackupsPage(b, &panel->gameObject());
    BuildConfirmPage(b, &panel->gameObject());
    BuildConfirmImportPage(b, &panel->gameObject());
    BuildHelpPage(b, &panel->gameObject());

    // The pause screen: the dimming and two lines, no panel.
    GameObject* pause = GameObject::Create("pagePause", root);
    auto* pauseRect = pause->AddComponent<UIRect>();
    pauseRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    pauseRect->SetSizeDelta({0.0f, 0.0f});
    Text* paused = AddText(pause, "txtPaused", 96.0f, TextAnchor::MiddleCenter, kWhite);
    PlaceAt(&paused->gameObject(), {0.5f, 0.5f}, {0.0f, 40.0f}, {900.0f, 140.0f});
    settings->labels.emplace_back(paused, Id::Paused);
    Text* hint = AddText(pause, "txtPausedHint", 40.0f, TextAnchor::MiddleCenter, kWhite);
    PlaceAt(&hint->gameObject(), {0.5f, 0.5f}, {0.0f, -70.0f}, {900.0f, 70.0f});
    settings->labels.emplace_back(hint, Id::PausedHint);
    // A click anywhere on the pause screen goes on playing.
    Image* resume = AddImage(pause, "buttonResume");
    resume->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    resume->SetRaycastTarget(true);
    resume->rect()->Stretch();
    auto* resumeButton = resume->gameObject().AddComponent<Button>();
    resumeButton->SetTargetGraphic(resume);
    resumeButton->AddClickListener([] {
        if (S() && S()->paused()) S()->TogglePause();
    });
    settings->pagePause = pause;

    // The toast of an achievement: a strip under the top bar, for a few seconds in its turn; the
    // bar's layout places it (clear of the bonus time and the item bar).
    GameObject* toastParent = refs.canvasTopObject ? refs.canvasTopObject : root;
    Image* toast = AddImage(toastParent, "toastAchievement");
    toast->SetColor(Color(0.10f, 0.14f, 0.30f, 0.88f));
    PlaceAt(&toast->gameObject(), {0.5f, 1.0f}, {0.0f, -215.0f}, {760.0f, 72.0f});
    if (auto* layout = toastParent->GetComponent<TopBarLayout>()) layout->toast = toast->rect();
    achievements->toastText = AddText(&toast->gameObject(), "txtAchievementToast", 30.0f, TextAnchor::MiddleCenter,
                                      Color(1.0f, 0.86f, 0.35f));
    PlaceAt(&achievements->toastText->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {740.0f, 64.0f});
    achievements->toast = &toast->gameObject();
    toast->gameObject().SetActive(false);

    // Every key, and the game's speed when it is not 1 (under the top bar's level).
    auto* keys = root->AddComponent<HotKeys>();
    keys->txtGameSpeed = AddText(root, "txtGameSpeed", 30.0f, TextAnchor::MiddleCenter, kWhite);
    PlaceAt(&keys->txtGameSpeed->gameObject(), {0.5f, 1.0f}, {0.0f, -150.0f}, {400.0f, 50.0f});
    keys->txtGameSpeed->gameObject().SetActive(false);

    // The welcome back: a card under the top bar that goes by itself (or when pressed) and
    // never holds up the game.
    Image* card = AddImage(root, "pageWelcome", "Textures/UI/Panels/popup");
    card->SetRaycastTarget(true);
    PlaceAt(&card->gameObject(), {0.5f, 1.0f}, {0.0f, -420.0f}, {720.0f, 461.0f});
    auto* cardButton = card->gameObject().AddComponent<Button>();
    cardButton->SetTargetGraphic(card);
    cardButton->AddClickListener([] {
        if (S()) S()->HideWelcome();
    });
    // The title in the card's band, as the other popups have theirs.
    Text* welcomeTitle = AddText(&card->gameObject(), "txtWelcomeTitle", 44.0f, TextAnchor::MiddleCenter, kWhite);
    PlaceAt(&welcomeTitle->gameObject(), {0.5f, 1.0f}, {0.0f, -45.0f}, {640.0f, 64.0f});
    settings->labels.emplace_back(welcomeTitle, Id::WelcomeBack);
    Text* welcome = AddText(&card->gameObject(), "txtWelcome", 32.0f, TextAnchor::MiddleCenter, kNavy);
    PlaceAt(&welcome->gameObject(), {0.5f, 0.5f}, {0.0f, -30.0f}, {CanvasSettings::kWelcomeTextWidth, 340.0f});
    welcome->SetLineSpacing(1.2f);
    settings->welcomeText = welcome;
    settings->pageWelcome = &card->gameObject();
}
