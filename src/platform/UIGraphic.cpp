/*
 * Gives each graphic a UIRect at construction, reusing an existing one, and multiplies colour by
 * tint per channel.
 */
#include "platform/UIGraphic.h"

#include "platform/GameObject.h"
#include "platform/UIRect.h"

UIGraphic::UIGraphic() {
    rect_ = gameObject().GetComponent<UIRect>();
    if (!rect_) rect_ = gameObject().AddComponent<UIRect>();
}

Color UIGraphic::DrawColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}
