#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/frame/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

// A sprite in the world: its picture at the sprite's world size (pixels /
// pixels per unit, or a size given here) times the object's scale, turned
// with the object, tinted by a colour (alpha included), optionally flipped.
// SVG art is rasterised at the size it covers on screen.
class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) {
        sprite_ = std::move(sprite);
        next_.reset();
        hidden_ = false;
        ArtChanged();
    }
    // Switches to `sprite` once its art is made at the size this renderer draws: until then the
    // current one is drawn (or nothing, `hideMeanwhile`: the current one's art may be let go),
    // while the next drawn frame has the new art rasterised off the main thread. The owner asks
    // NextSpriteReady and calls ShowNextSprite (so that several switch together). Headless or
    // with nothing to wait for: switched at once.
    void SetSpriteWhenReady(std::shared_ptr<Sprite> sprite, bool hideMeanwhile = false);
    // True when no switch waits, or the waiting one can be drawn without a stop: its art is
    // made, or this renderer is switched off or was not on screen when it asked for it.
    bool NextSpriteReady() const;
    // The waiting sprite now, made or not (a draw makes what is missing).
    void ShowNextSprite();
    // Has this sprite's art rasterised off the main thread now, at the size the main camera
    // would draw it, on screen or not: for a big picture about to come into view. Headless:
    // nothing.
    void PrepareAhead();

    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }

    // World size before the object's scale: the sprite's own unless set (0, 0 = the sprite's).
    glm::vec2 size() const;
    void SetSize(const glm::vec2& size) {
        size_ = size;
        ArtChanged();
    }
    // The point of the picture on the object's position, 0..1 from the bottom-left.
    const glm::vec2& pivot() const { return pivot_; }
    void SetPivot(const glm::vec2& p) { pivot_ = p; }

    void PrepareArt(RenderContext& ctx) override;
    // Asks for `sprite`'s art at the size this renderer draws now, before the next drawn frame
    // (off the main thread), so that switching to it later draws at once. Nothing headless.
    void PrepareSwitchTo(std::shared_ptr<Sprite> sprite);
    void Draw(RenderContext& ctx) override;
    bool WorldBounds(glm::vec2* min, glm::vec2* max) override;

private:
    // The corners in the world and the size on screen; false when nothing is drawn this frame.
    bool OnScreen(const RenderContext& ctx, glm::vec2 corners[4], float* pxW, float* pxH);
    std::vector<std::shared_ptr<Sprite>> upcoming_;  // prepared with this renderer's size
    // The sprite waiting for its art (SetSpriteWhenReady): asked for once a frame looked at
    // this renderer; `nextSize_` is the size it was asked at (0 x 0: not on screen then).
    std::shared_ptr<Sprite> next_;
    bool nextLooked_ = false;
    glm::vec2 nextSize_{0.0f};
    bool hidden_ = false;  // draws nothing until the next sprite is shown
    void Corners(glm::vec2 out[4]) const;

    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    glm::vec2 size_{0.0f};
    glm::vec2 pivot_{0.5f, 0.5f};

    // The last bounds, for the transform's change count and the size and pivot they were made
    // from (the visibility pass asks every frame; most sprites have not moved).
    struct BoundsCache {
        bool valid = false;
        std::uint32_t changeCount = 0;
        glm::vec2 size{0.0f};
        glm::vec2 pivot{0.0f};
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };
    BoundsCache bounds_;
};
