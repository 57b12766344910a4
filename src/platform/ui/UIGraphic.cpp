#include "platform/ui/UIGraphic.h"

#include "platform/object/GameObject.h"
#include "platform/ui/UIRect.h"

UIGraphic::UIGraphic() {
    rect_ = gameObject().GetComponent<UIRect>();
    if (!rect_) rect_ = gameObject().AddComponent<UIRect>();
}

Color UIGraphic::DrawColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}
