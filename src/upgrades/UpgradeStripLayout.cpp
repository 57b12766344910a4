#include "upgrades/UpgradeStripLayout.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/ui/UIRect.h"

void UpgradeStripLayout::Apply(const glm::vec2& canvasSize, float room) {
    // These are the only inputs LateUpdate compares, so changing the pieces or an arrangement
    // later needs a direct call to Apply.
    appliedSize_ = canvasSize;
    appliedRoom_ = room;
    narrow_ = canvasSize.x < narrowBelowWidth || canvasSize.y > canvasSize.x;
    const Arrangement& a = narrow_ ? narrow : wide;
    if (!panel || a.size.x <= 0.0f || a.size.y <= 0.0f) return;
    const float fit = canvasSize.x / a.size.x;
    // For a canvas 800 wide and a row of 1000, fit is 0.8 and the wide row shrinks. At 1600 it
    // stays at 1, while the narrow layout would grow to fill the width.
    float k = narrow_ ? fit : std::min(1.0f, fit);
    if (room > 0.0f) k = std::min(k, room / a.size.y);

    panel->SetAnchor({0.5f, 0.0f});
    panel->SetPivot({0.5f, 0.0f});
    panel->SetSizeDelta(a.size);
    panel->SetAnchoredPosition({0.0f, 0.0f});
    panel->transform().SetLocalScale(glm::vec3(k, k, 1.0f));
    if (background) {
        background->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        background->SetPivot({0.5f, 0.0f});
        // The background is sized in canvas units, so it needs the panel's scale multiplied in.
        background->SetSizeDelta({0.0f, a.size.y * k});
        background->SetAnchoredPosition({0.0f, 0.0f});
    }
    const std::size_t n = std::min(pieces.size(), a.centers.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!pieces[i]) continue;
        pieces[i]->SetAnchor({0.0f, 0.0f});
        pieces[i]->SetPivot({0.5f, 0.5f});
        pieces[i]->SetAnchoredPosition(a.centers[i]);
    }
}

// Laid out at once, so the buttons are where they belong before the first frame.
void UpgradeStripLayout::Awake() { LateUpdate(); }

void UpgradeStripLayout::LateUpdate() {
    if (!canvas_) canvas_ = gameObject().GetComponentInParent<Canvas>();
    const Canvas* canvas = canvas_.Get();
    if (!canvas) return;
    const glm::vec2 size = canvas->size();
    float room = 0.0f;
    if (const Camera* camera = Camera::main())
        room = camera->WorldToScreenPoint(glm::vec3(0.0f, groundY, 0.0f)).y / canvas->scaleFactor();
    if (size != appliedSize_ || room != appliedRoom_) Apply(size, room);
}
