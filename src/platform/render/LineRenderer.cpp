#include "platform/render/LineRenderer.h"

#include "platform/render/StripMesh.h"
#include "platform/object/Transform.h"

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    if (index >= 0 && index < positionCount()) positions_[index] = p;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[index] : glm::vec3(0.0f);
}

glm::vec2 LineRenderer::WorldPoint(int i) const {
    if (useWorldSpace) return glm::vec2(positions_[i]);
    return glm::vec2(transform().TransformPoint(positions_[i]));
}

bool LineRenderer::WorldBounds(glm::vec2* min, glm::vec2* max) {
    if (positions_.empty()) return false;
    glm::vec2 lo = WorldPoint(0), hi = lo;
    for (int i = 1; i < positionCount(); ++i) {
        lo = glm::min(lo, WorldPoint(i));
        hi = glm::max(hi, WorldPoint(i));
    }
    float w = std::max(startWidth, endWidth) * 0.5f;
    *min = lo - glm::vec2(w);
    *max = hi + glm::vec2(w);
    return true;
}

void LineRenderer::Draw(RenderContext& ctx) {
    int n = positionCount();
    if (n < 2) return;
    pts_.resize(n);
    widths_.resize(n);
    colors_.resize(n);
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / (n - 1);
        pts_[i] = WorldPoint(i);
        widths_[i] = startWidth + (endWidth - startWidth) * t;
        colors_[i] =
            Color{startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
                  startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
    }
    StripMesh::Draw(ctx, pts_.data(), widths_.data(), colors_.data(), n, Order());
}
