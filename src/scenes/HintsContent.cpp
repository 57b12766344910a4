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
constexpr glm::vec2 kCardSize{1000.0f, 96.0f};
// A narrow (portrait) canvas scales a card down until this fits, and the card stands this far
// right of the middle: it stays clear of the item bar at the left edge.
constexpr float kFitWidth = kCardSize.x + 260.0f;
constexpr float kRightOfMiddle = 65.0f;
constexpr float kFont = 38.0f;
// Every card stands just under the top bar (placed there as it shows, for the bar's
// arrangement), in the sky band above the tallest grid: it covers no block at any shape, and no
// button of the strips at the bottom.
constexpr float kUnderTheBar = -166.0f;

constexpr const char* kNames[CanvasHints::kCount] = {"hintAim", "hintUpgrade", "hintItem", "hintBoss", "hintBooster"};

}  // namespace

void BuildHintsContent(MainGameRefs& refs) {
    GameObject* root = GameObject::Create("CanvasHints");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    auto* hints = root->AddComponent<CanvasHints>();
    for (int i = 0; i < CanvasHints::kCount; ++i) {
        Image* card = AddImage(root, kNames[i]);
        card->SetColor(Color(0.08f, 0.10f, 0.24f, 0.88f));
        card->SetRaycastTarget(true);
        PlaceAt(&card->gameObject(), {0.5f, 1.0f}, {kRightOfMiddle, kUnderTheBar}, kCardSize);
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
