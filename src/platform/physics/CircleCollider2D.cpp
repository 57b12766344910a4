#include "platform/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShape(b2FixtureDef& def, const glm::vec2& scale, const glm::vec2& center, float) {
    shape_.m_radius = std::max(0.0005f, std::abs(radius_) * std::max(scale.x, scale.y));
    shape_.m_p.Set(center.x, center.y);
    def.shape = &shape_;
}
