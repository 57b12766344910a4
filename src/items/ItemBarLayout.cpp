#include "items/ItemBarLayout.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/object/GameObject.h"
#include "platform/frame/Screen.h"
#include "platform/object/Transform.h"
#include "platform/ui/UIRect.h"
#include "weapons/Tank.h"

namespace {
// Never smaller than this: the buttons must stay big enough to press.
constexpr float kMinScale = 0.45f;
// How high a line of the game's font is drawn, as a share of its font size.
constexpr float kLineShare = 1.18f;
}  // namespace

void ItemBarLayout::Arrange() {
    if (!bar) return;
    Canvas* canvas = bar->canvas();
    const Camera* camera = Camera::main();
    if (!canvas || !camera) return;
    const float px = canvas->scaleFactor();
    if (px <= 0.0f) return;
    const float canvasHeight = canvas->size().y;
    const float top = (topBar ? topBar->sizeDelta().y : 0.0f) + gapBelowTopBar;

    // Canvas units from the top of the screen of a world point.
    auto fromTop = [&](const glm::vec3& world) { return canvasHeight - camera->WorldToScreenPoint(world).y / px; };
    float bottom = fromTop(glm::vec3(0.0f, groundY, 0.0f));
    if (const Tank* tank = Tank::instance) {
        const glm::vec3 centre = tank->transform().position();
        const float tankLeft = camera->WorldToScreenPoint(centre - glm::vec3(tankHalfWidth, 0.0f, 0.0f)).x / px;
        if (tankLeft < left + width) bottom = std::min(bottom, fromTop(centre + glm::vec3(0.0f, tankHalfHeight, 0.0f)));
    }
    float fit = (bottom - gapAbove - top) / height;
    if (slotWorld > 0.0f && camera->orthographicSize() > 0.0f) {
        const float pixelsPerUnit = static_cast<float>(Screen::height()) / (2.0f * camera->orthographicSize());
        const float withField = slotWorld * pixelsPerUnit / (height / 7.0f * px);
        const float readable = minTextPixels / (kLineShare * labelFont * px);
        fit = std::min(fit, std::max(withField, readable));
    }
    scale_ = std::clamp(fit, kMinScale, 1.0f);
    KeepLabelsReadable(px);

    bar->SetAnchor({0.0f, 1.0f});
    bar->SetPivot({0.0f, 1.0f});
    bar->SetSizeDelta({width, height});
    bar->SetAnchoredPosition({left, -top});
    bar->transform().SetLocalScale(glm::vec3(scale_, scale_, 1.0f));
}

// A bar squeezed between a tall top bar and the ground (a large interface size) keeps its labels
// at minTextPixels: their font grows by what the bar's scale takes off.
void ItemBarLayout::KeepLabelsReadable(float px) {
    if (labels_.empty())
        for (Text* t : bar->gameObject().GetComponentsInChildren<Text>(true)) labels_.emplace_back(t, t->fontSize());
    const float least = minTextPixels / (kLineShare * scale_ * px);
    for (auto& [text, font] : labels_)
        if (text) text->SetFontSize(std::max(font, least));
}

void ItemBarLayout::LateUpdate() {
    const Camera* camera = Camera::main();
    const float ortho = camera ? camera->orthographicSize() : 0.0f;
    const float topBarHeight = topBar ? topBar->sizeDelta().y : 0.0f;
    // The canvas's scale follows the screen and the interface size the player chose.
    if (!canvas_ && bar) canvas_ = bar->canvas();
    const Canvas* canvas = canvas_.Get();
    const float px = canvas ? canvas->scaleFactor() : 0.0f;
    if (Screen::width() == screenWidth_ && Screen::height() == screenHeight_ && ortho == orthoSize_ &&
        topBarHeight == topBarHeight_ && px == scaleFactor_)
        return;
    scaleFactor_ = px;
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    orthoSize_ = ortho;
    topBarHeight_ = topBarHeight;
    Arrange();
}
