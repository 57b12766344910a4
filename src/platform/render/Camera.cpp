#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/frame/Screen.h"
#include "platform/object/Transform.h"

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() = default;

Camera::~Camera() {
    auto& c = Cameras();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

void Camera::OnEnable() {
    auto& c = Cameras();
    if (std::find(c.begin(), c.end(), this) == c.end()) c.push_back(this);
}

void Camera::OnDisable() {
    auto& c = Cameras();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / std::max(1, pixelHeight()); }
float Camera::PixelsPerUnit() const { return pixelHeight() / (2.0f * orthographicSize_); }

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec2& s) const {
    glm::vec3 c = transform().position();
    float ppu = PixelsPerUnit();
    return {c.x + (s.x - pixelWidth() * 0.5f) / ppu, c.y + (s.y - pixelHeight() * 0.5f) / ppu, 0.0f};
}

glm::vec2 Camera::WorldToScreenPoint(const glm::vec3& w) const {
    glm::vec3 c = transform().position();
    float ppu = PixelsPerUnit();
    return {(w.x - c.x) * ppu + pixelWidth() * 0.5f, (w.y - c.y) * ppu + pixelHeight() * 0.5f};
}

void Camera::ViewBounds(glm::vec2* min, glm::vec2* max) const {
    glm::vec3 c = transform().position();
    float halfH = orthographicSize_;
    float halfW = halfH * aspect();
    if (min) *min = {c.x - halfW, c.y - halfH};
    if (max) *max = {c.x + halfW, c.y + halfH};
}
