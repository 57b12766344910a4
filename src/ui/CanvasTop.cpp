#include "ui/CanvasTop.h"

#include <algorithm>
#include <limits>

#include "core/Utilities.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIRect.h"

namespace {
constexpr float kHalfRow = 60.0f;  // canvas units, with a small gap

// Where a UI element stands in the world now (its layout brought up to date first).
glm::vec3 WorldPositionOf(const UIGraphic* g) {
    if (!g || !g->rect()) return glm::vec3(0.0f);
    return g->rect()->WorldPosition();
}

// Scales to `peak` and back to `rest`, one step each.
void Pulse(GameObject& o, float peak, float rest) {
    // The rest scale is passed in rather than read from the object, since a pulse started during
    // another would read a scale in between and settle there. Up and back take 0.05 seconds each.
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(o, peak, CanvasTop::duration));
    s.Append(Tweens::Scale(o, rest, CanvasTop::duration));
    // Ties the sequence to the object, the handle by which Tweens::Kill finds it.
    s.SetTarget(&o);
}
}  // namespace

void CanvasTop::Start() {
    if (txtTimeBonus) txtTimeBonus->gameObject().SetActive(false);
}

void CanvasTop::SetTextCurrentLevel(const std::string& value) {
    if (txtCurrentLevel) txtCurrentLevel->SetText(value);
}

void CanvasTop::SetTextCoin(const std::string& value) {
    if (txtCoin) txtCoin->SetText(value);
}

void CanvasTop::SetTextDiamond(const std::string& value) {
    if (txtDiamond) txtDiamond->SetText(value);
}

void CanvasTop::SetTextTimeBonus(const std::string& value) {
    if (txtTimeBonus) txtTimeBonus->SetText(value);
}

void CanvasTop::SetTextCurrentLevelColor(const Color& color) {
    if (txtCurrentLevel) txtCurrentLevel->SetColor(color);
}

void CanvasTop::SetTextBonusColor(const Color& color) {
    if (txtTimeBonus) txtTimeBonus->SetColor(color);
}

void CanvasTop::ShowTextBonus() {
    if (txtTimeBonus) txtTimeBonus->gameObject().SetActive(true);
}

void CanvasTop::HideTextBonus() {
    if (!txtTimeBonus) return;
    // Tweens on the label are ended before it is hidden, so none keeps changing it while it is
    // inactive.
    Tweens::Kill(&txtTimeBonus->gameObject());
    txtTimeBonus->gameObject().SetActive(false);
}

glm::vec3 CanvasTop::GetTextCoinPos() const { return WorldPositionOf(txtCoin); }

glm::vec3 CanvasTop::GetTextDiamondPos() const { return WorldPositionOf(txtDiamond); }

float CanvasTop::BarBottomWorldY() const {
    // The counters sit in the bar's lowest row (both arrangements); the bar ends half a row
    // (55 of the canvas's 1080 units, the canvas matching the screen's height) under them.
    // Without a camera looking at a bar over its middle there is no bar to keep away from.
    const float lowest = std::min(GetTextCoinPos().y, GetTextDiamondPos().y);
    const Camera* camera = Camera::main();
    if (!camera || lowest <= camera->transform().position().y) return std::numeric_limits<float>::max();
    return lowest - kHalfRow * 2.0f * camera->orthographicSize() / 1080.0f;
}

void CanvasTop::AnimateTextCoin() {
    if (txtCoin) Pulse(txtCoin->gameObject(), 1.2f, 1.0f);
}

void CanvasTop::AnimateTextDiamond() {
    // The diamond label and icon rest at half scale.
    if (txtDiamond) Pulse(txtDiamond->gameObject(), 0.75f, 0.5f);
    if (imgDiamond) Pulse(imgDiamond->gameObject(), 0.75f, 0.5f);
}

void CanvasTop::ShowMoneyBoosterEffect() {
    if (particle_star) particle_star->SetActive(true);
    if (txtCoin) txtCoin->SetColor(Utilities::hexToColor("#FFFF00"));
}

// Sets a fixed white instead of a remembered colour, so it can be called twice or without the
// effect running.
void CanvasTop::HideMoneyBoosterEffect() {
    if (particle_star) particle_star->SetActive(false);
    if (txtCoin) txtCoin->SetColor(Utilities::hexToColor("#FFFFFF"));
}
