#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/frame/Color.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextAnchor.h"

// A text label in the world. A line is characterSize × fontSize / 10 world
// units high (before the object's scale; fontSize 0 counts as 13). The glyphs
// come from the font's atlas; the layout is kept until the text, the size
// step or the alignment changes, so a steady label costs only its quads.
class TextMesh : public Renderer {
public:
    const std::string& text() const { return text_; }
    void SetText(const std::string& text);
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float s) { characterSize_ = s; }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { fontSize_ = s < 0 ? 0 : s; }
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor a) { anchor_ = a; }
    TextAlign alignment() const { return alignment_; }
    void SetAlignment(TextAlign a);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    // A rim of `width` ems (0 = none) around every glyph, drawn under it; its alpha follows the
    // text's, so a fading label fades its rim too.
    void SetOutline(const Color& c, float width) {
        outlineColor_ = c;
        outlineWidth_ = width < 0.0f ? 0.0f : width;
    }
    Color outlineColor() const { return outlineColor_; }
    float outlineWidth() const { return outlineWidth_; }

    // World height of one line (the em size) with the object's scale.
    float LineHeight() const;

    void Draw(RenderContext& ctx) override;
    bool WorldBounds(glm::vec2* min, glm::vec2* max) override;

    // The laid-out size in world units (after the last draw; an estimate before).
    glm::vec2 BlockSize() const;

private:
    float EmUnits() const;

    std::string text_;
    float characterSize_ = 1.0f;
    int fontSize_ = 0;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlign alignment_ = TextAlign::Left;
    float lineSpacing_ = 1.0f;
    Color color_ = Color::White();
    Color outlineColor_ = Color::Black();
    float outlineWidth_ = 0.0f;

    std::vector<GlyphQuad> quads_;
    GlyphAtlas* atlas_ = nullptr;
    bool layoutDirty_ = true;
    float blockW_ = 0, blockH_ = 0;  // in atlas pixels

    // The last bounds and everything they were made from (the visibility pass asks every frame;
    // most labels have neither moved nor changed).
    struct BoundsKey {
        std::uint32_t changeCount = 0;
        std::size_t textSize = 0;
        float characterSize = 0, blockW = 0, blockH = 0;
        int fontSize = 0;
        TextAnchor anchor = TextAnchor::UpperLeft;
        const GlyphAtlas* atlas = nullptr;
        bool layoutDirty = false;
    };
    BoundsKey CurrentBoundsKey() const;
    static bool SameKey(const BoundsKey& a, const BoundsKey& b);
    bool boundsValid_ = false;
    BoundsKey boundsKey_;
    glm::vec2 boundsMin_{0.0f}, boundsMax_{0.0f};
};
