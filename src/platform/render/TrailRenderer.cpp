#include "platform/render/TrailRenderer.h"

#include "platform/render/StripMesh.h"
#include "platform/frame/Time.h"
#include "platform/object/Transform.h"

void TrailRenderer::Expire(double now) {
    size_t drop = 0;
    while (drop < points_.size() && now - points_[drop].born >= time_) ++drop;
    if (drop) points_.erase(points_.begin(), points_.begin() + drop);
}

void TrailRenderer::LateUpdate() {
    double now = Time::time();
    Expire(now);
    if (!emitting || time_ <= 0.0f) return;
    glm::vec2 p(transform().position());
    if (points_.empty() || glm::length(p - points_.back().pos) >= minVertexDistance) {
        if (points_.size() >= 512) points_.erase(points_.begin());
        points_.push_back(Point{p, now});
    }
}

bool TrailRenderer::WorldBounds(glm::vec2* min, glm::vec2* max) {
    glm::vec2 head(transform().position());
    glm::vec2 lo = head, hi = head;
    for (const auto& p : points_) {
        lo = glm::min(lo, p.pos);
        hi = glm::max(hi, p.pos);
    }
    *min = lo;
    *max = hi;
    return true;
}

void TrailRenderer::Draw(RenderContext& ctx) {
    if (time_ <= 0.0f || points_.empty()) return;
    double now = Time::time();
    size_t n = points_.size() + 1;  // the object itself is the head
    pts_.resize(n);
    widths_.resize(n);
    colors_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 pos = i < points_.size() ? points_[i].pos : glm::vec2(transform().position());
        double born = i < points_.size() ? points_[i].born : now;
        // 0 at the head, 1 at the end of its life.
        float age = static_cast<float>((now - born) / time_);
        age = age < 0 ? 0 : age > 1 ? 1 : age;
        pts_[i] = pos;
        widths_[i] = startWidth + (endWidth - startWidth) * age;
        colors_[i] =
            Color{startColor.r + (endColor.r - startColor.r) * age, startColor.g + (endColor.g - startColor.g) * age,
                  startColor.b + (endColor.b - startColor.b) * age, startColor.a + (endColor.a - startColor.a) * age};
    }
    StripMesh::Draw(ctx, pts_.data(), widths_.data(), colors_.data(), n, Order());
}
