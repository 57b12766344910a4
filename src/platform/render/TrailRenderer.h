#pragma once

#include <vector>

#include "platform/frame/Color.h"
#include "platform/render/Renderer.h"

// A trail behind a moving object: a point is left whenever the object has
// moved minVertexDistance, and each point lasts `time` seconds of game time
// (0: no trail at all). Width and colour run from the head to the tail.
// Like the editor's trails it is not cleared when its object is switched off
// and on again: call Clear() when a re-used object must not streak.
class TrailRenderer : public Renderer {
public:
    float time() const { return time_; }
    void SetTime(float t) { time_ = t < 0 ? 0 : t; }
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    bool emitting = true;

    float startWidth = 0.15f, endWidth = 0.0f;
    Color startColor = Color::White(), endColor = Color::White().WithAlpha(0.0f);
    float minVertexDistance = 0.05f;

    void LateUpdate() override;
    void Draw(RenderContext& ctx) override;
    bool WorldBounds(glm::vec2* min, glm::vec2* max) override;

private:
    struct Point {
        glm::vec2 pos;
        double born;
    };
    void Expire(double now);
    std::vector<Point> points_;
    float time_ = 0.5f;
    std::vector<glm::vec2> pts_;
    std::vector<float> widths_;
    std::vector<Color> colors_;
};
