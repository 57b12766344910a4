#include "platform/render/FogEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderContext.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/RendererModule.h"

namespace {
constexpr float kInset = 0.5f / 256.0f;
Uint8 To8(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

FogEffect::~FogEffect() {
    if (RendererModule* m = RendererModule::Find()) m->Remove(this);
}

void FogEffect::OnEnable() {
    if (RendererModule* m = RendererModule::Current()) m->Add(this);
}

void FogEffect::OnDisable() {
    if (RendererModule* m = RendererModule::Find()) m->Remove(this);
}

float FogEffect::Opacity() const {
    if (!(density_ > 0.0f)) return 0.0f;
    return std::clamp(1.0f - std::exp(-0.5f * density_), 0.0f, 1.0f);
}

void FogEffect::Draw(RenderContext& ctx) {
    float op = Opacity() * color_.a;
    if (op <= 0.0f) return;
    DrawOrder o;
    o.stage = DrawOrder::Overlay;
    SDL_Color veil{To8(color_.r), To8(color_.g), To8(color_.b), To8(op * 0.55f)};
    ctx.draw->Rect(0, 0, static_cast<float>(ctx.width), static_cast<float>(ctx.height), veil, o);
    if (!ctx.fogTexture) return;
    // Two cloud layers drifting at different speeds, tiled over the screen.
    for (int layer = 0; layer < 2; ++layer) {
        float tile = ctx.height * (layer == 0 ? 0.9f : 0.6f);
        float shift = static_cast<float>(std::fmod(ctx.time * speed_ * ctx.height * (layer == 0 ? 1.0f : 1.7f), tile));
        float yshift = layer == 0 ? 0.0f : tile * 0.37f;
        SDL_Color c{To8(color_.r), To8(color_.g), To8(color_.b), To8(op * (layer == 0 ? 0.75f : 0.6f))};
        o.order = layer + 1;
        for (float y = -tile + std::fmod(yshift, tile); y < ctx.height; y += tile) {
            for (float x = -shift; x < ctx.width; x += tile) {
                const SDL_FPoint p[4] = {{x, y}, {x + tile, y}, {x + tile, y + tile}, {x, y + tile}};
                // Half a texel in from the edges: the noise wraps, so tiles meet without a seam.
                ctx.draw->Quad(ctx.fogTexture, p, kInset, kInset, 1 - kInset, 1 - kInset, c, o);
            }
        }
    }
}
