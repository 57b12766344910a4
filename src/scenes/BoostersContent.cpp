#include "scenes/BoostersContent.h"

#include <array>

#include "core/BaseValue.h"
#include "flow/GameController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/frame/Color.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/services/RewardedVideoAd.h"
#include "platform/services/Settings.h"
#include "platform/object/Template.h"
#include "platform/render/Resources.h"
#include "platform/ui/Text.h"
#include "platform/object/Transform.h"
#include "platform/ui/UIFitWidth.h"
#include "platform/ui/UIRect.h"
#include "scenes/ContentParts.h"
#include "ui/ADManager.h"
#include "ui/AdsControl.h"
#include "ui/AnalyticsControl.h"
#include "ui/CanvasPopUp.h"
#include "ui/VidoeScenes.h"
#include "upgrades/ButtonBooster.h"
#include "upgrades/CanvasUpgrade.h"
#include "upgrades/PanelBooster.h"
#include "upgrades/TimeWarpButton.h"

namespace {

using namespace MainGameLayout;
using namespace ContentParts;

// One key for both sides: RegisterBoostersTemplates registers the builder under it and BuildPopUp
// loads it, so the two cannot drift apart.
constexpr const char* kTextFly = "Prefabs/UI/TextFly";

// Canvas orders: the popup over the strips and the top bar, the money flights over the popup
// (the rewarded video's own overlay is above them all).
constexpr int kPopUpCanvasOrder = 40;
constexpr int kFlyCanvasOrder = 45;

const Color kGold{1.0f, 0.86f, 0.3f, 1.0f};

// Both the anchor and the text alignment are the middle, so `center` is an offset from the
// parent's centre, with y up.
Text* Label(GameObject* parent, const char* name, float size, const glm::vec2& center, const glm::vec2& box,
            const Color& color, const char* text = "") {
    Text* t = AddText(parent, name, size, TextAnchor::MiddleCenter, color);
    PlaceAt(&t->gameObject(), {0.5f, 0.5f}, center, box);
    t->SetText(text);
    return t;
}

// A button on its own image, with the image as its target graphic.
Button* AddButton(GameObject* parent, const char* name, const char* sprite, const glm::vec2& anchor,
                  const glm::vec2& center, const glm::vec2& size) {
    Image* image = AddImage(parent, name, sprite);
    // AddImage switches raycasts off, so each image meant to take presses has to switch them back
    // on.
    image->SetRaycastTarget(true);
    PlaceAt(&image->gameObject(), anchor, center, size);
    auto* button = image->gameObject().AddComponent<Button>();
    button->SetTargetGraphic(image);
    return button;
}

// --- Booster strip --------------------------------------------------------------------------

struct BoosterLook {
    const char* name;
    const char* icon;
    BoosterType type;
};

// The order matters: the index also picks the place in refs.boosterPlaces, the price in
// BaseValue::diamond_booster and the canvas field in BuildBoosterStrip. Moving an entry means
// changing all of these together, and entry 1 has to stay the TimeWarp one because of the cast
// there.
constexpr std::array<BoosterLook, 4> kBoosters = {{
    {"buttonBoosterSpeed", "Textures/UI/Boosters/speed", BoosterType::Speed},
    {"buttonBoosterTimeWarp", "Textures/UI/Boosters/timewarp", BoosterType::TimeWarp},
    {"buttonBoosterCooldown", "Textures/UI/Boosters/cooldown", BoosterType::Cooldown},
    {"buttonBoosterRevenue", "Textures/UI/Boosters/revenue", BoosterType::Revenue},
}};

// The strip keeps a place for each booster button (laid out with the upgrade buttons); the
// button fills it.
ButtonBooster* BuildBoosterButton(GameObject* place, const BoosterLook& look, int32_t price) {
    Image* image = AddImage(place, look.name, look.icon);
    image->SetRaycastTarget(true);
    image->rect()->Stretch();
    GameObject& o = image->gameObject();
    auto* button = o.AddComponent<Button>();
    button->SetTargetGraphic(image);
    // Only the time warp gets the derived component; both arms convert to ButtonBooster*, so the
    // wiring below is the same for either class.
    ButtonBooster* booster =
        look.type == BoosterType::TimeWarp ? o.AddComponent<TimeWarpButton>() : o.AddComponent<ButtonBooster>();
    booster->btnBooster = button;
    booster->boosterType = look.type;

    Image* overlay = AddImage(&o, "imgOverlay", "Textures/UI/Boosters/overlay");
    RectOf(overlay->gameObject())->Stretch();
    overlay->gameObject().SetActive(false);
    booster->imgOverlay = overlay;

    // The amount along the bottom edge; the time left in the middle while it runs.
    booster->txtUsageTime = Label(&o, "txtUsageTime", 30.0f, {0.0f, -52.0f}, {150.0f, 40.0f}, Color::White());
    booster->txtCooldownTime = Label(&o, "txtCooldownTime", 40.0f, {0.0f, 0.0f}, {150.0f, 56.0f}, kGold);
    booster->txtCooldownTime->gameObject().SetActive(false);

    // The diamond price in the top corner.
    Image* diamond = AddImage(&o, "imgDiamond", "Textures/UI/Icons/diamond");
    PlaceAt(&diamond->gameObject(), {0.5f, 0.5f}, {38.0f, 56.0f}, {36.0f, 36.0f});
    booster->imgDiamond = diamond;
    // The price is turned into text once, at build time. The temporary string lives until Label
    // returns, which covers its use in SetText.
    booster->txtDiamond =
        Label(&o, "txtDiamond", 28.0f, {62.0f, 56.0f}, {40.0f, 36.0f}, Color::White(), std::to_string(price).c_str());
    return booster;
}

// The panel shares the booster places' parent and anchor, so it can stand above any of them.
PanelBooster* BuildPanelBooster(GameObject* strip, GameObject* overlay) {
    Image* art = AddImage(strip, "panelBooster", "Textures/UI/Panels/booster_panel");
    art->SetRaycastTarget(true);  // presses on the panel do not reach what lies under it
    PlaceAt(&art->gameObject(), {0.0f, 0.0f}, {0.0f, 0.0f}, kBoosterPanelSize);
    GameObject& o = art->gameObject();
    auto* panel = o.AddComponent<PanelBooster>();
    panel->overlay = overlay;

    // The header band of the art (its top fifth): which booster, what it does, for how long.
    panel->txtHeader =
        Label(&o, "txtHeader", 21.0f, {0.0f, 106.0f}, {kBoosterPanelSize.x - 20.0f, 56.0f}, Color::White());
    panel->txtHeader->SetLineSpacing(1.0f);

    const glm::vec2 buttonSize{kBoosterPanelSize.x - 44.0f, 78.0f};
    panel->btnUseDiamond =
        AddButton(&o, "btnUseDiamond", "Textures/UI/Buttons/orange", {0.5f, 0.5f}, {0.0f, 32.0f}, buttonSize);
    GameObject& diamond = panel->btnUseDiamond->gameObject();
    Image* icon = AddImage(&diamond, "imgDiamond", "Textures/UI/Icons/diamond");
    PlaceAt(&icon->gameObject(), {0.5f, 0.5f}, {-46.0f, 0.0f}, {52.0f, 52.0f});
    panel->txtNumOfDiamond = Label(&diamond, "txtNumOfDiamond", 40.0f, {18.0f, 2.0f}, {90.0f, 60.0f}, Color::White());

    panel->btnWatchAds =
        AddButton(&o, "btnWatchAds", "Textures/UI/Buttons/green", {0.5f, 0.5f}, {0.0f, -56.0f}, buttonSize);
    GameObject& video = panel->btnWatchAds->gameObject();
    Image* play = AddImage(&video, "imgVideo", "Textures/UI/Icons/video");
    PlaceAt(&play->gameObject(), {0.5f, 0.5f}, {-62.0f, 0.0f}, {50.0f, 50.0f});
    Label(&video, "txtWatchAds", 34.0f, {22.0f, 2.0f}, {150.0f, 60.0f}, Color::White(), "看视频");

    o.SetActive(false);
    return panel;
}

void BuildBoosterStrip(MainGameRefs& refs) {
    CanvasUpgrade* canvas = refs.canvasUpgradePanel;
    GameObject* root = refs.canvasUpgrade;
    // The strip is not in the refs itself; it is found as the parent of the first booster place.
    // Without that place the strip is null and the check below leaves before anything is created.
    Transform* places = refs.boosterPlaces[0] ? refs.boosterPlaces[0]->transform().parent() : nullptr;
    GameObject* strip = places ? &places->gameObject() : nullptr;
    if (!canvas || !root || !strip) return;

    // Behind the panel: a clear sheet over the screen (under the strip's buttons); a press on it
    // closes the panel.
    Image* sheet = AddImage(root, "PanelBoosterOverlay", nullptr);
    sheet->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    sheet->SetRaycastTarget(true);
    RectOf(sheet->gameObject())->Stretch();
    // The sheet was just created under the root, after the strip, so it is moved to the strip's
    // index to come before it. Sibling indices count within one parent, so this relies on the
    // strip being a direct child of the root.
    sheet->transform().SetSiblingIndex(strip->transform().GetSiblingIndex());
    auto* sheetButton = sheet->gameObject().AddComponent<Button>();
    // Captures nothing and looks the canvas up at the moment of the press, so the listener holds
    // no pointer that could outlive its object.
    sheetButton->AddClickListener([] {
        if (CanvasUpgrade::instance) CanvasUpgrade::instance->HidePanelBooster();
    });
    sheet->gameObject().SetActive(false);

    std::array<ButtonBooster*, 4> buttons{};
    for (std::size_t i = 0; i < kBoosters.size(); ++i) {
        // A missing place leaves before any canvas field is assigned: the canvas gets all four
        // buttons and the panel, or none of them. Buttons already built stay in their places.
        if (!refs.boosterPlaces[i]) return;
        buttons[i] = BuildBoosterButton(refs.boosterPlaces[i], kBoosters[i], BaseValue::diamond_booster[i]);
    }
    canvas->buttonBoosterSpeed = buttons[0];
    // The cast is unchecked. It holds because kBoosters[1] has the type TimeWarp, for which
    // BuildBoosterButton adds a TimeWarpButton.
    canvas->buttonBoosterTimeWarp = static_cast<TimeWarpButton*>(buttons[1]);
    canvas->buttonBoosterCooldown = buttons[2];
    canvas->buttonBoosterRevenue = buttons[3];
    canvas->panelBooster = BuildPanelBooster(strip, &sheet->gameObject());
}

// --- Offline-earnings popup -----------------------------------------------------------------

CanvasPopUp* BuildPopUp(GameObject* flyCanvas) {
    GameObject* root = GameObject::Create("CanvasPopUp");
    root->AddComponent<Canvas>()->SetSortingOrder(kPopUpCanvasOrder);
    RectOf(*root);
    auto* popup = root->AddComponent<CanvasPopUp>();

    Image* dim = AddImage(root, "Overlay", "Textures/UI/Panels/overlay");
    dim->SetRaycastTarget(true);  // the popup is modal
    RectOf(dim->gameObject())->Stretch();

    Image* panel = AddImage(root, "Panel", "Textures/UI/Panels/popup");
    PlaceAt(&panel->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, kPopUpSize);
    panel->gameObject().AddComponent<UIFitWidth>()->width = kPopUpSize.x;
    GameObject* p = &panel->gameObject();
    Label(p, "txtTitle", 60.0f, {0.0f, 258.0f}, {900.0f, 90.0f}, Color::White(), "离线收益");
    Label(p, "txtInfo", 38.0f, {0.0f, 120.0f}, {900.0f, 60.0f}, Color(0.35f, 0.25f, 0.12f, 1.0f),
          "离开期间，坦克为你赚取了");
    Image* coin = AddImage(p, "imgCoin", "Textures/UI/Icons/coin");
    PlaceAt(&coin->gameObject(), {0.5f, 0.5f}, {-250.0f, 20.0f}, {88.0f, 88.0f});
    popup->txtMoney = Label(p, "txtMoney", 84.0f, {40.0f, 20.0f}, {560.0f, 110.0f}, Color(0.95f, 0.6f, 0.1f, 1.0f));
    popup->txtMoney->SetLeadingMark(kCoinMark, nullptr);  // the coin beside it is the mark

    popup->btnGetMoney =
        AddButton(p, "ButtonGetMoney", "Textures/UI/Buttons/blue", {0.5f, 0.5f}, {-210.0f, -200.0f}, {360.0f, 120.0f});
    Label(&popup->btnGetMoney->gameObject(), "txtGetMoney", 48.0f, {0.0f, 4.0f}, {340.0f, 100.0f}, Color::White(),
          "领取");
    popup->btnx2Money =
        AddButton(p, "btnx2Money", "Textures/UI/Buttons/green", {0.5f, 0.5f}, {210.0f, -200.0f}, {360.0f, 120.0f});
    GameObject& x2 = popup->btnx2Money->gameObject();
    Image* video = AddImage(&x2, "imgVideo", "Textures/UI/Icons/video");
    PlaceAt(&video->gameObject(), {0.5f, 0.5f}, {-110.0f, 2.0f}, {70.0f, 70.0f});
    Label(&x2, "txtx2Money", 48.0f, {36.0f, 4.0f}, {250.0f, 100.0f}, Color::White(), "双倍领取");

    popup->template_TextFly = LoadTemplate(kTextFly);
    popup->flyParent = &flyCanvas->transform();
    root->SetActive(false);
    return popup;
}

void BuildTextFly(GameObject& root) {
    RectOf(root)->SetSizeDelta({800.0f, 120.0f});
    auto* text = root.AddComponent<Text>();
    text->SetFontSize(80.0f);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(kGold);
    text->SetLeadingMark(kCoinMark, Resources::LoadSprite(kCoinIcon));
}

// --- Services -------------------------------------------------------------------------------

// The ad manager and analytics live for the whole app: a reloaded scene keeps the ones it has.
void BuildServices() {
    if (!ADManager::instance) {
        GameObject* o = GameObject::Create("ADManager");
        o->AddComponent<RewardedVideoAd>();
        auto* video = o->AddComponent<VidoeScenes>();
        video->placementId = Settings::Current().adRewardedPlacementId;
        video->scenarioId = Settings::Current().adScenarioId;
        o->AddComponent<ADManager>();
    }
    if (!AnalyticsControl::instance) GameObject::Create("AnalyticsControl")->AddComponent<AnalyticsControl>();
    GameObject::Create("AdsControl")->AddComponent<AdsControl>();
}

}  // namespace

void RegisterBoostersTemplates() { TemplateRegistry::Register(kTextFly, BuildTextFly); }

void BuildBoostersContent(MainGameRefs& refs) {
    BuildServices();

    BuildBoosterStrip(refs);

    // Has to exist before BuildPopUp, which dereferences it to take its transform.
    GameObject* fly = GameObject::Create("CanvasFly");
    fly->AddComponent<Canvas>()->SetSortingOrder(kFlyCanvasOrder);
    RectOf(*fly);

    CanvasPopUp* popup = BuildPopUp(fly);
    refs.canvasPopUp = &popup->gameObject();
    if (refs.controller) refs.controller->canvasPopUp = popup;
}
