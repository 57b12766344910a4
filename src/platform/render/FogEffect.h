#pragma once

#include "platform/frame/Color.h"
#include "platform/object/Component.h"

struct RenderContext;

// The full-screen 2D fog over the world (under the UI): drifting cloud layers
// and a veil whose opacity grows with the density (0 = none; 5 covers the
// view almost entirely). Switching the component off hides it.
class FogEffect : public Component {
public:
    float Density() const { return density_; }
    void SetDensity(float d) { density_ = d; }
    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    // Drift in screen heights per second.
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    // How opaque the fog is at its density, 0..1.
    float Opacity() const;

    void OnEnable() override;
    void OnDisable() override;
    ~FogEffect() override;

    void Draw(RenderContext& ctx);

private:
    float density_ = 1.0f;
    Color color_{0.86f, 0.88f, 0.92f, 1.0f};
    float speed_ = 0.04f;
};
