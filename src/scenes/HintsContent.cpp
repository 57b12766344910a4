#include "scenes/HintsContent.h"

#include "platform/frame/Color.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/render/TextAnchor.h"
#include "platform/ui/UIFitWidth.h"
#include "scenes/ContentParts.h"
#include "ui/CanvasHints.h"

using namespace ContentParts;

namespace {

constexpr int kSortingOrder = 55;  // over the banner (50), under the settings' screens (60)
constexpr glm::vec2 kCardSize{1000.0f, 116.0f};
// A narrow (portrait) canvas scales a card down until this fits, and the card stands this far
// right of the middle: it stays clear of the item bar at the left edge.
constexpr float kFitWidth = kCardSize.x + 260.0f;
constexpr float kRightOfMiddle = 65.0f;
constexpr float kFont = 38.0f;

struct Place {
    const char* name;
    glm::vec2 anchor;  // of the canvas
    glm::vec2 center;  // reference pixels from it
};
// Each card stands near what it speaks of, clear of the buttons: aiming and the boss over the
// sky under the top bar, the upgrade and the boosters over the bottom strip, the item beside the
// item bar.
constexpr Place kPlaces[CanvasHints::kCount] = {
    {"hintAim", {0.5f, 1.0f}, {kRightOfMiddle, -250.0f}},
    {"hintUpgrade", {0.5f, 0.0f}, {kRightOfMiddle, 300.0f}},
    {"hintItem", {0.5f, 1.0f}, {kRightOfMiddle, -250.0f}},
    {"hintBoss", {0.5f, 1.0f}, {kRightOfMiddle, -250.0f}},
    {"hintBooster", {0.5f, 0.0f}, {kRightOfMiddle, 300.0f}},
};

}  // namespace

void BuildHintsContent(MainGameRefs& refs) {
    GameObject* root = GameObject::Create("CanvasHints");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    auto* hints = root->AddComponent<CanvasHints>();
    for (int i = 0; i < CanvasHints::kCount; ++i) {
        const Place& p = kPlaces[i];
        Image* card = AddImage(root, p.name);
        card->SetColor(Color(0.08f, 0.10f, 0.24f, 0.88f));
        card->SetRaycastTarget(true);
        PlaceAt(&card->gameObject(), p.anchor, p.center, kCardSize);
        auto* button = card->gameObject().AddComponent<Button>();
        button->SetTargetGraphic(card);
        const auto hint = static_cast<CanvasHints::Hint>(i);
        button->AddClickListener([hint] {
            if (CanvasHints::instance) CanvasHints::instance->Tap(hint);
        });
        Text* text = AddText(&card->gameObject(), "txtHint", kFont, TextAnchor::MiddleCenter, Color::White());
        PlaceAt(&text->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize - glm::vec2(40.0f, 10.0f));
        card->gameObject().AddComponent<UIFitWidth>()->width = kFitWidth;
        hints->cards[static_cast<std::size_t>(i)] = {&card->gameObject(), text};
        card->gameObject().SetActive(false);
    }
    (void)refs;
}
