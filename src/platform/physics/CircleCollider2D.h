#pragma once

#include <box2d/b2_circle_shape.h>

#include "platform/physics/Collider2D.h"

// A circle collider; the radius scales with the larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShape(b2FixtureDef& def, const glm::vec2& scale, const glm::vec2& center, float angle) override;

private:
    float radius_ = 0.5f;
    b2CircleShape shape_;
};
