#include "upgrades/UpgradeArrow.h"

#include "platform/ui/Canvas.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/object/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIRect.h"

void UpgradeArrow::Rise(const glm::vec2& screen, float pixelsPerUnit) {
    gameObject().SetActive(true);
    if (!arrow) return;
    const Canvas* canvas = GetComponent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const glm::vec2 start = screen / scale;  // the arrow is anchored at the canvas's bottom-left
    const float size = pixelsPerUnit > 0.0f ? pixelsPerUnit / scale : 1.0f;  // the strip's scale here
    GameObject& o = arrow->gameObject();
    arrow->rect()->SetAnchoredPosition(start);
    arrow->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    o.transform().SetLocalScale(glm::vec3(0.5f * size));

    Tweens::Scale(o, size, 0.15f).SetEase(Ease::OutBack);
    Tweens::Fade(*arrow, 0.0f, kDuration * 0.5f).SetDelay(kDuration * 0.5f);
    // The move's target is the arrow: a tween whose target is switched off ends without its
    // callbacks, so the plain pointer in the completion is safe.
    GameObject* root = &gameObject();
    Tweens::LocalMoveY(o, start.y + kRise * size, kDuration).SetEase(Ease::OutQuad).OnComplete([root] {
        root->SetActive(false);
    });
}
