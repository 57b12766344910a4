#include "platform/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

void BoxCollider2D::SetSize(const glm::vec2& size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShape(b2FixtureDef& def, const glm::vec2& scale, const glm::vec2& center, float angle) {
    // Box2D cannot hold a box without area: keep a sliver.
    float hx = std::max(0.0005f, 0.5f * std::abs(size_.x) * scale.x);
    float hy = std::max(0.0005f, 0.5f * std::abs(size_.y) * scale.y);
    shape_.SetAsBox(hx, hy, b2Vec2(center.x, center.y), angle);
    def.shape = &shape_;
}
