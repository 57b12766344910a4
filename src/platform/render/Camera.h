#pragma once

#include <glm/glm.hpp>

#include "platform/frame/Color.h"
#include "platform/object/Component.h"

// The orthographic camera. orthographicSize is half the height of the view in
// world units; the view is centred on the camera's x and y, and the screen's
// aspect gives its width. Screen points are pixels with the origin at the
// bottom-left (as touches are); world points are taken at depth 0.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // The main camera: the first enabled camera tagged "MainCamera", else the first enabled one.
    static Camera* main();

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size > 0.001f ? size : 0.001f; }
    const Color& backgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& c) { background_ = c; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;

    glm::vec3 ScreenToWorldPoint(const glm::vec2& screen) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const { return ScreenToWorldPoint(glm::vec2(screen)); }
    glm::vec2 WorldToScreenPoint(const glm::vec3& world) const;
    // The world rectangle the camera sees.
    void ViewBounds(glm::vec2* min, glm::vec2* max) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 5.0f;
    Color background_{0.19f, 0.30f, 0.47f, 1.0f};
};
