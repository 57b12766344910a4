#include "platform/ui/UIRect.h"

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

glm::vec2 UIRect::anchoredPosition() const { return glm::vec2(transform().localPosition()); }

void UIRect::SetAnchoredPosition(const glm::vec2& p) {
    glm::vec3 l = transform().localPosition();
    transform().SetLocalPosition(glm::vec3(p, l.z));
}

void UIRect::Place(const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& size) {
    SetAnchors(anchor, anchor);
    pivot_ = anchor;
    sizeDelta_ = size;
    SetAnchoredPosition(position);
}

void UIRect::Stretch(float inset) {
    SetAnchors({0, 0}, {1, 1});
    pivot_ = {0.5f, 0.5f};
    sizeDelta_ = {-2 * inset, -2 * inset};
    SetAnchoredPosition({0, 0});
}

Canvas* UIRect::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

glm::vec2 UIRect::ScreenCenter() const {
    if (Canvas* c = canvas()) c->EnsureLaidOut(*this);
    return LocalToScreen((rectMin_ + rectMax_) * 0.5f);
}

void UIRect::ScreenCorners(glm::vec2 out[4]) const {
    out[0] = LocalToScreen({rectMin_.x, rectMax_.y});
    out[1] = LocalToScreen({rectMax_.x, rectMax_.y});
    out[2] = LocalToScreen({rectMax_.x, rectMin_.y});
    out[3] = LocalToScreen({rectMin_.x, rectMin_.y});
}

bool UIRect::ContainsScreenPoint(const glm::vec2& p) const {
    if (!laidOut_) return false;
    float det = glm::determinant(frame_);
    if (det == 0.0f) return false;
    glm::vec2 local = glm::inverse(frame_) * (p - origin_);
    return local.x >= rectMin_.x && local.x <= rectMax_.x && local.y >= rectMin_.y && local.y <= rectMax_.y;
}

glm::vec3 UIRect::WorldPosition() const {
    glm::vec2 s = ScreenCenter();
    if (Camera* cam = Camera::main()) return cam->ScreenToWorldPoint(s);
    return glm::vec3(s, 0.0f);
}
