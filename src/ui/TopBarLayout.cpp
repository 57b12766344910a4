#include "ui/TopBarLayout.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/object/GameObject.h"
#include "platform/frame/Screen.h"
#include "platform/object/Transform.h"
#include "platform/ui/UIRect.h"

void TopBarLayout::Start() { LateUpdate(); }

void TopBarLayout::LateUpdate() {
    const Camera* camera = Camera::main();
    const float ortho = camera ? camera->orthographicSize() : 0.0f;
    const bool underBarShown = underBar && underBar->gameObject().activeSelf();
    if (underBarShown != underBarShown_) {
        underBarShown_ = underBarShown;
        PlaceToast(barHeight_);
    }
    // The canvas's width follows the screen and the interface size the player chose.
    const Canvas* canvas = GetComponent<Canvas>();
    const float canvasWidth = canvas ? canvas->size().x : 0.0f;
    if (Screen::width() == screenWidth_ && Screen::height() == screenHeight_ && ortho == orthoSize_ &&
        canvasWidth == canvasWidth_)
        return;
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    orthoSize_ = ortho;
    canvasWidth_ = canvasWidth;
    Arrange();
    PlaceStars();
}

void TopBarLayout::Arrange() {
    const Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) return;
    const float width = canvas->size().x;
    const float oneRow = std::min(1.0f, width / oneRowWidth);
    const bool twoRows = oneRow < minOneRowScale;
    const float scale = twoRows ? std::min(1.0f, width / twoRowsWidth) : oneRow;
    for (const Slot& slot : slots) {
        if (!slot.rect) continue;
        const glm::vec2 anchor = twoRows ? slot.twoRowsAnchor : slot.oneRowAnchor;
        if (anchor.x >= 0.0f) slot.rect->SetAnchor(anchor);
        slot.rect->SetAnchoredPosition((twoRows ? slot.twoRows : slot.oneRow) * scale);
        slot.rect->transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    }
    const float barHeight = rowHeight * (twoRows ? 2.0f : 1.0f) * scale;
    if (bar) bar->SetSizeDelta({bar->sizeDelta().x, barHeight});
    if (underBar) {
        // Anchored at the top: its pivot is its centre.
        glm::vec2 p = underBar->anchoredPosition();
        p.y = -(barHeight + underBarGap + underBar->sizeDelta().y / 2.0f);
        underBar->SetAnchoredPosition(p);
    }
    barHeight_ = barHeight;
    PlaceToast(barHeight);
}

void TopBarLayout::PlaceToast(float barHeight) {
    const Canvas* canvas = GetComponent<Canvas>();
    if (!toast || !canvas) return;
    const float room = canvas->size().x * (1.0f - 2.0f * toastMargin);
    const float scale = std::clamp(room / std::max(1.0f, toast->sizeDelta().x), 0.1f, 1.0f);
    float top = barHeight + underBarGap;
    if (underBar && underBarShown_) top += underBar->sizeDelta().y + underBarGap;
    // Anchored at the top: its pivot is its centre.
    toast->SetAnchoredPosition({0.0f, -(top + toast->sizeDelta().y * scale / 2.0f)});
    toast->transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

float TopBarLayout::BarHeight() const { return bar ? bar->sizeDelta().y : rowHeight; }

void TopBarLayout::PlaceStars() {
    if (!stars || !starsOver) return;
    if (Canvas* canvas = starsOver->canvas()) canvas->EnsureLayout(true);
    // The stars ride with the camera: keep them at the counter's place in the camera's frame.
    Transform* parent = stars->transform().parent();
    const glm::vec3 origin = parent ? parent->position() : glm::vec3(0.0f);
    const glm::vec3 at = starsOver->WorldPosition();
    const float z = stars->transform().localPosition().z;
    // Subtracting the parent's position is enough only while the parent is neither rotated nor
    // scaled; z keeps its own depth.
    stars->transform().SetLocalPosition(glm::vec3(at.x - origin.x, at.y - origin.y, z));
}
