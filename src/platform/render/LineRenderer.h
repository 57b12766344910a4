#pragma once

#include <vector>

#include "platform/frame/Color.h"
#include "platform/render/Renderer.h"

// A line through points (world space, or the object's space), its width and
// colour running from the start values to the end values.
class LineRenderer : public Renderer {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int n) { positions_.resize(n < 0 ? 0 : n, glm::vec3(0.0f)); }
    void SetPosition(int index, const glm::vec3& p);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<glm::vec3>& ps) { positions_ = ps; }

    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    bool useWorldSpace = true;

    void SetWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }

    void Draw(RenderContext& ctx) override;
    bool WorldBounds(glm::vec2* min, glm::vec2* max) override;

private:
    glm::vec2 WorldPoint(int i) const;
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec2> pts_;
    std::vector<float> widths_;
    std::vector<Color> colors_;
};
