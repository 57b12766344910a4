#include "scenes/UpgradeContent.h"

#include <array>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/frame/Color.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/render/Resources.h"
#include "platform/object/Template.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "scenes/ContentParts.h"
#include "upgrades/ButtonUpgrade.h"
#include "upgrades/CanvasUpgrade.h"
#include "upgrades/UpgradeArrow.h"
#include "upgrades/UpgradeStripLayout.h"

namespace {

using namespace MainGameLayout;
using namespace ContentParts;

// The strip draws over the world and over the item bar (20): the booster purchase panel opens
// upwards out of the strip and, on tall windows, over the foot of the item bar. The arrows of
// purchases draw over the strip; the popups (40) over everything.
constexpr int kStripOrder = 22;
constexpr int kArrowOrder = 24;

// Texts on the button's light face: navy like the interface's outlines.
const Color kInk(0.12f, 0.15f, 0.28f, 1.0f);
constexpr float kNameFont = 36.0f;
constexpr float kLevelFont = 30.0f;
constexpr float kPriceFont = 34.0f;

// Places on the 400 x 150 button art, canvas units from its bottom-left: the icon circle, the
// name and level lines right of it, the price pill under them.
constexpr glm::vec2 kIconCenter{72.0f, 78.0f};
constexpr glm::vec2 kIconSize{104.0f, 104.0f};
constexpr glm::vec2 kNameCenter{266.0f, 120.0f};
constexpr glm::vec2 kNameSize{224.0f, 40.0f};
constexpr glm::vec2 kLevelCenter{266.0f, 86.0f};
constexpr glm::vec2 kLevelSize{224.0f, 32.0f};
constexpr glm::vec2 kPriceCenter{261.0f, 43.0f};
constexpr glm::vec2 kPriceSize{222.0f, 46.0f};

struct UpgradeLook {
    const char* object;  // the panel's field name
    UpgradeType type;
    const char* icon;
    const char* name;  // the upgrade's name on its button
    void (CanvasUpgrade::*onClick)();
};

const std::array<UpgradeLook, 3> kUpgrades = {{
    {"buttonUpgradePower", UpgradeType::Power, "Textures/UI/Upgrade/icon_power", "火力", &CanvasUpgrade::UpgradePower},
    {"buttonUpgradeReloadSpeed", UpgradeType::ReloadSpeed, "Textures/UI/Upgrade/icon_reload", "射速",
     &CanvasUpgrade::UpgradeReloadSpeed},
    {"buttonUpgradeOfflineEaring", UpgradeType::OfflineEarning, "Textures/UI/Upgrade/icon_offline", "离线收益",
     &CanvasUpgrade::UpgradeOfflineEarning},
}};

// The places the booster buttons take, named after the panel's booster fields.
const std::array<const char*, 4> kBoosterPlaces = {"placeBoosterSpeed", "placeBoosterTimeWarp", "placeBoosterCooldown",
                                                   "placeBoosterRevenue"};

// An element of `size` centred at `center` from its parent's bottom-left.
void PlaceIn(GameObject* o, const glm::vec2& center, const glm::vec2& size) { PlaceAt(o, {0.0f, 0.0f}, center, size); }

Text* AddLabel(GameObject* parent, const char* name, float font, TextAnchor alignment, const glm::vec2& center,
               const glm::vec2& size) {
    Text* t = AddText(parent, name, font, alignment, kInk);
    PlaceIn(&t->gameObject(), center, size);
    return t;
}

ButtonUpgrade* BuildUpgradeButton(GameObject* panel, CanvasUpgrade* canvas, const UpgradeLook& look) {
    GameObject* o = GameObject::Create(look.object, panel);
    auto* art = o->AddComponent<Image>();
    art->SetSprite(Resources::LoadSprite("Textures/UI/Upgrade/button"));
    PlaceIn(o, {0.0f, 0.0f}, kUpgradeButtonSize);
    auto* button = o->AddComponent<Button>();
    button->SetTargetGraphic(art);
    void (CanvasUpgrade::*onClick)() = look.onClick;
    button->AddClickListener([canvas, onClick] { (canvas->*onClick)(); });

    auto* up = o->AddComponent<ButtonUpgrade>();
    up->upgradeType = look.type;
    up->button = button;
    Image* icon = AddImage(o, "imgIcon", look.icon);
    PlaceIn(&icon->gameObject(), kIconCenter, kIconSize);
    // The overlay darkens the art and the icon; the texts stay on top of it, readable.
    up->imgOverlay = AddImage(o, "imgOverlay", "Textures/UI/Upgrade/overlay");
    up->imgOverlay->rect()->Stretch();
    up->imgOverlay->gameObject().SetActive(false);
    up->txtUpgradeName = AddLabel(o, "txtUpgradeName", kNameFont, TextAnchor::MiddleLeft, kNameCenter, kNameSize);
    up->txtUpgradeName->SetText(look.name);
    up->txtLevel = AddLabel(o, "txtLevel", kLevelFont, TextAnchor::MiddleLeft, kLevelCenter, kLevelSize);
    // White on the green price pill, enabled or darkened.
    up->txtPrice = AddLabel(o, "txtPrice", kPriceFont, TextAnchor::MiddleCenter, kPriceCenter, kPriceSize);
    up->txtPrice->SetColor(Color::White());
    up->txtPrice->SetLeadingMark(kCoinMark, Resources::LoadSprite(kCoinIcon));
    return up;
}

void BuildArrow(GameObject& root) {
    root.AddComponent<Canvas>()->SetSortingOrder(kArrowOrder);
    auto* fx = root.AddComponent<UpgradeArrow>();
    Image* arrow = AddImage(&root, "Arrow", "Textures/UI/Upgrade/arrow");
    PlaceIn(&arrow->gameObject(), {0.0f, 0.0f}, {80.0f, 100.0f});
    fx->arrow = arrow;
}

UpgradeStripLayout::Arrangement Arrangement(const glm::vec2& size, const std::array<glm::vec2, 8>& centers) {
    UpgradeStripLayout::Arrangement a;
    a.size = size;
    a.centers.assign(centers.begin(), centers.end());
    return a;
}

}  // namespace

void RegisterUpgradeTemplates() { TemplateRegistry::Register(TemplatePaths::kUpgradeArrow, BuildArrow); }

void BuildUpgradeContent(MainGameRefs& refs) {
    GameObject* root = GameObject::Create("CanvasUpgrade");
    root->AddComponent<Canvas>()->SetSortingOrder(kStripOrder);
    auto* canvas = root->AddComponent<CanvasUpgrade>();

    // The strip's background takes touches, so a press between the buttons never aims the gun.
    Image* background = AddImage(root, "imgStrip", "Textures/UI/Upgrade/strip");
    background->SetRaycastTarget(true);
    GameObject* panel = GameObject::Create("Panel", root);
    RectOf(*panel);

    auto* layout = root->AddComponent<UpgradeStripLayout>();
    layout->panel = RectOf(*panel);
    layout->background = background->rect();
    layout->wide = Arrangement(kStripWideSize, kStripWideCenters);
    layout->narrow = Arrangement(kStripNarrowSize, kStripNarrowCenters);
    layout->narrowBelowWidth = kStripNarrowBelow;
    layout->groundY = kGroundTopY;

    std::array<ButtonUpgrade*, 3> buttons{};
    for (std::size_t i = 0; i < kUpgrades.size(); ++i) {
        buttons[i] = BuildUpgradeButton(panel, canvas, kUpgrades[i]);
        layout->pieces.push_back(buttons[i]->GetComponent<UIRect>());
    }
    canvas->buttonUpgradePower = buttons[0];
    canvas->buttonUpgradeReloadSpeed = buttons[1];
    canvas->buttonUpgradeOfflineEaring = buttons[2];

    for (std::size_t i = 0; i < kBoosterPlaces.size(); ++i) {
        GameObject* place = GameObject::Create(kBoosterPlaces[i], panel);
        PlaceIn(place, {0.0f, 0.0f}, kBoosterButtonSize);
        layout->pieces.push_back(RectOf(*place));
        refs.boosterPlaces[i] = place;
    }

    // The buy amount: what one tap of an upgrade buys (×1, ×10, ×100, MAX).
    GameObject* amount = GameObject::Create("buttonBuyAmount", panel);
    auto* amountArt = amount->AddComponent<Image>();
    amountArt->SetSprite(Resources::LoadSprite("Textures/UI/Buttons/blue"));
    PlaceIn(amount, {0.0f, 0.0f}, kBuyAmountButtonSize);
    auto* amountButton = amount->AddComponent<Button>();
    amountButton->SetTargetGraphic(amountArt);
    amountButton->AddClickListener([canvas] { canvas->CycleBuyAmount(); });
    canvas->buttonBuyAmount = amountButton;
    canvas->txtBuyAmount = AddLabel(amount, "txtBuyAmount", kLevelFont, TextAnchor::MiddleCenter,
                                    kBuyAmountButtonSize / 2.0f, kBuyAmountButtonSize);
    canvas->txtBuyAmount->SetColor(Color::White());
    canvas->txtBuyAmount->SetText(CanvasUpgrade::BuyAmountLabel(canvas->buyAmount));
    layout->pieces.push_back(RectOf(*amount));

    refs.canvasUpgrade = root;
    refs.canvasUpgradePanel = canvas;
}
