#include "scenes/EndOfRunContent.h"

#include "flow/GameController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/frame/Color.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/object/Template.h"
#include "platform/ui/Text.h"
#include "platform/object/Transform.h"
#include "platform/ui/UIRect.h"
#include "presentation/CanvasReach100Level.h"
#include "scenes/ContentParts.h"

using namespace ContentParts;

namespace {

constexpr const char* kCanvasReach100Level = "Prefabs/UI/CanvasReach100Level";
// Over the top bar (10) and the item bar (20), under the boss banner (50).
constexpr int kPanelSortingOrder = 40;

const Color kGold(1.0f, 0.84f, 0.25f, 1.0f);
const glm::vec2 kMiddle{0.5f, 0.5f};

// Full screen over everything: the overlay dims the game and takes the touches while the
// panel is up. The tank grows from nothing; the texts and the button start invisible and fade
// in, the button becoming pressable when its fade has ended.
void BuildCanvasReach100Level(GameObject& root) {
    root.AddComponent<Canvas>()->SetSortingOrder(kPanelSortingOrder);
    root.AddComponent<UIRect>()->Stretch();
    auto* panel = root.AddComponent<CanvasReach100Level>();

    Image* overlay = AddImage(&root, "imgOverlay");
    overlay->rect()->Stretch();
    overlay->SetColor(Color(0.04f, 0.06f, 0.16f, 0.0f));
    overlay->SetRaycastTarget(true);
    panel->imgOverlay = overlay;

    // Everything but the overlay, scaled down together on a canvas narrower than it.
    GameObject* content = GameObject::Create("Content", &root);
    PlaceAt(content, kMiddle, {0.0f, 0.0f}, {CanvasReach100Level::kContentWidth, 1080.0f});
    panel->content = content;

    Image* rays = AddImage(content, "particle", "Textures/UI/Panels/rays");
    PlaceAt(&rays->gameObject(), kMiddle, {0.0f, 60.0f}, {900.0f, 900.0f});
    rays->SetColor(Color(1.0f, 0.93f, 0.6f, 0.75f));
    panel->particle = &rays->gameObject();

    Text* congrat = AddText(content, "txtCongrat", 92.0f, TextAnchor::MiddleCenter, kGold.WithAlpha(0.0f));
    PlaceAt(&congrat->gameObject(), kMiddle, {0.0f, 410.0f}, {1400.0f, 130.0f});
    congrat->SetText("恭喜你！");
    panel->txtCongrat = congrat;

    Text* message = AddText(content, "txtMsg", 54.0f, TextAnchor::MiddleCenter, Color(1.0f, 1.0f, 1.0f, 0.0f));
    PlaceAt(&message->gameObject(), kMiddle, {0.0f, 310.0f}, {1400.0f, 80.0f});
    message->SetText("你已经通过了全部1000关");
    panel->txtMsg = message;

    // The picture (440 x 300) at one and a half times its size.
    Image* tank = AddImage(content, "imgTank");
    PlaceAt(&tank->gameObject(), kMiddle, {0.0f, 50.0f}, {660.0f, 450.0f});
    tank->transform().SetLocalScale(glm::vec3(0.0f));
    panel->imgTank = tank;

    Text* line = AddText(content, "txtMsg2", 58.0f, TextAnchor::MiddleCenter, kGold.WithAlpha(0.0f));
    PlaceAt(&line->gameObject(), kMiddle, {0.0f, -210.0f}, {1400.0f, 90.0f});
    panel->txtMsg2 = line;

    Image* buttonImage = AddImage(content, "btnRestart", "Textures/UI/Buttons/green");
    PlaceAt(&buttonImage->gameObject(), kMiddle, {0.0f, -330.0f}, {400.0f, 130.0f});
    buttonImage->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    buttonImage->SetRaycastTarget(true);
    auto* button = buttonImage->gameObject().AddComponent<Button>();
    button->SetTargetGraphic(buttonImage);
    // It is only ever disabled while it is invisible: no grey tint during its fade-in.
    button->disabledColor = Color::White();
    button->SetInteractable(false);
    button->AddClickListener([panel] { panel->ButtonRestart(); });
    panel->btnRestart = button;
    Text* label = AddText(&buttonImage->gameObject(), "TxtRestart", 56.0f, TextAnchor::MiddleCenter,
                          Color(1.0f, 1.0f, 1.0f, 0.0f));
    label->rect()->Stretch();
    label->SetText("重新开始");
}

}  // namespace

void RegisterEndOfRunTemplates() { TemplateRegistry::Register(kCanvasReach100Level, BuildCanvasReach100Level); }

void BuildEndOfRunContent(MainGameRefs& refs) {
    if (refs.controller) refs.controller->template_CanvasReach100Level = LoadTemplate(kCanvasReach100Level);
}
