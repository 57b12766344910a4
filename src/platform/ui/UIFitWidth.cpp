#include "platform/ui/UIFitWidth.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/object/GameObject.h"
#include "platform/frame/Screen.h"
#include "platform/object/Transform.h"

void UIFitWidth::Start() { LateUpdate(); }

void UIFitWidth::LateUpdate() {
    if (Screen::width() == screenWidth_ && Screen::height() == screenHeight_) return;
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    Fit();
}

void UIFitWidth::Fit() {
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (!canvas || width <= 0.0f) return;
    const float room = canvas->size().x - 2.0f * margin;
    const float scale = std::clamp(room / width, 0.1f, 1.0f);
    transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
}
