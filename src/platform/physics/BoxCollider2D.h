#pragma once

#include <box2d/b2_polygon_shape.h>

#include "platform/physics/Collider2D.h"

// A rectangle collider of `size` world units (before the object's scale), centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    const glm::vec2& size() const { return size_; }
    void SetSize(const glm::vec2& size);

protected:
    void BuildShape(b2FixtureDef& def, const glm::vec2& scale, const glm::vec2& center, float angle) override;

private:
    glm::vec2 size_{1.0f, 1.0f};
    b2PolygonShape shape_;
};
